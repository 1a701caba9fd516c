#!/usr/bin/env python3
"""Writes a random input script for a headless run: swipes, taps, drags, double taps,
keys and button presses at random moments. Usage: soak_input.py SEED SECONDS > input.txt"""
import random
import sys

WIDTH, HEIGHT = 1080, 1920
KEYS = ["Escape", "Left", "Right", "Up", "Down", "A", "D", "W", "S", "Space", "Enter"]
BUTTONS = ["PlayButton", "PauseButton", "ResumeButton", "RestartButton", "HomeButton", "NoThanksButton",
           "Double2xButton", "ExitYesButton", "ExitNoButton", "BuyUnicornButton", "UnicornStoreButton",
           "UnicornCloseButton", "NotEnoughCloseButton"]


def point(rng):
    return f"{rng.uniform(0, WIDTH):.0f} {rng.uniform(0, HEIGHT):.0f}"


def event(rng):
    kind = rng.choices(["swipe", "tap", "drag", "doubletap", "key", "press"], [3, 3, 3, 1, 2, 2])[0]
    if kind == "swipe":
        return "swipe " + rng.choice(["up", "down", "left", "right"])
    if kind == "tap":
        return "tap " + point(rng)
    if kind == "drag":
        return f"drag {point(rng)} {point(rng)} {rng.uniform(0.02, 0.6):.2f}"
    if kind == "key":
        return "key " + rng.choice(KEYS)
    if kind == "press":
        return "press " + rng.choice(BUTTONS)
    return "doubletap"


def main():
    seed, seconds = int(sys.argv[1]), float(sys.argv[2])
    rng = random.Random(seed)
    t = 0.0
    while True:
        t += rng.expovariate(1.5)  # about one and a half events a second
        if t >= seconds:
            break
        print(f"{t:.3f} {event(rng)}")


if __name__ == "__main__":
    main()
