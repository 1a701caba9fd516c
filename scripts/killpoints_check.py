#!/usr/bin/env python3
"""Judges the kill points of one flow of scripts/killpoints.sh, from the files it left in
the flow's folder: prepared.json (the store before the flow's run), stateI.json (after an
un-killed run with the first I paying presses), count.log and count.json (the whole flow,
un-killed) and kill/N/ for each kill point. Prints `flow=NAME writes=N tried=T failed=F`,
then each failure, and writes the number failed to the folder's file "failed"; exits 1
when the flow was not driven as meant or a kill point failed.

A failure is called by what the kill left: "X given without Y" (part of a purchase's
marks), "paid without given" or "given without paid" (a purchase), "marked collected
without the reward paid" or "reward paid while still waiting" (a reward, which then can be
collected again), "partly paid" or "paid twice" (coins with no mark of their own).
"""

import argparse
import json
import os
import sys


def load_state(path):
    """Keys to typed values, or None when the store could not be read."""
    try:
        with open(path) as f:
            text = f.read()
        rows = json.loads(text) if text.strip() else []
    except (OSError, ValueError):
        return None
    return {row["key"]: row["value"] for row in rows}


# Stands for the paid key's value in a failure, so kill points that failed alike are listed
# together with the range of values they left.
VALUE = "\x00"


def show(value):
    if value is None:
        return "absent"
    if isinstance(value, float):
        return f"{value:g}"
    return str(value)


def read(path, default=""):
    try:
        with open(path) as f:
            return f.read().strip()
    except OSError:
        return default


class Flow:
    def __init__(self, args):
        self.name = args.flow
        self.kind = args.kind
        self.paid = args.paid
        self.dir = args.dir
        self.txs = []  # (label, free, marks)
        for tx in args.tx:
            label, _, tag = tx.partition(":")
            words = tag.split()
            self.txs.append((label, words[0] == "free", words[1:]))
        self.prepared = load_state(os.path.join(self.dir, "prepared.json"))
        self.states = [load_state(os.path.join(self.dir, f"state{i}.json")) for i in range(len(self.txs) + 1)]
        self.keys = [self.paid] + [k for _, _, marks in self.txs for k in marks]

    def coins(self, state):
        return state.get(self.paid)

    def problems_with_flow(self, screen, writes, before):
        """Why the un-killed runs do not show the flow as meant, if they do not."""
        if self.prepared is None or any(s is None for s in self.states):
            return ["an un-killed run left no readable store"]
        found = []
        all_free = all(free for _, free, _ in self.txs)
        if writes == 0 or not 0 <= before <= writes or (before == writes and not all_free):
            found.append(f"strace counted {writes} writes, {before} of them before the first paying press")
        log = read(os.path.join(self.dir, "count.log"))
        found += [line for line in log.splitlines() if line.startswith("warning: input line")]
        try:
            with open(os.path.join(self.dir, "count.json")) as f:
                report = json.load(f)
        except (OSError, ValueError):
            return found + ["the un-killed flow wrote no report"]
        if report.get("screen") != screen:
            found.append(f"the un-killed flow ends on {report.get('screen')}, not {screen}")
        found += [f"the un-killed flow logged: {e}" for e in report.get("errors", [])]
        if self.kind == "run" and len(self.txs) != 1:
            found.append("a flow in a run has one paying press")
        for i, (label, free, marks) in enumerate(self.txs, start=1):
            before, after = self.states[i - 1], self.states[i]
            moved = self.coins(before) != self.coins(after)
            if free and self.coins(after) < self.coins(before):
                found.append(f"{label} took {self.paid} from {show(self.coins(before))} to {show(self.coins(after))}")
            if not free and not moved:
                found.append(f"{label} left {self.paid} at {show(self.coins(before))}")
            for k in marks:
                if before.get(k) == after.get(k):
                    found.append(f"{label} left its mark {k} at {show(before.get(k))}")
        return found

    def judge_menu(self, state):
        """What is wrong with a state left by a kill in a menu flow, or None."""
        parts = []
        expected = self.coins(self.states[0])
        for i, (label, free, marks) in enumerate(self.txs, start=1):
            before, after = self.states[i - 1], self.states[i]
            given = [k for k in marks if state.get(k) == after.get(k)]
            kept = [k for k in marks if state.get(k) == before.get(k) and k not in given]
            other = [k for k in marks if k not in given and k not in kept]
            if other:
                parts.append(f"{label}: " + ", ".join(f"{k}={show(state.get(k))}" for k in other) +
                             " is neither before nor after")
            elif given and kept:
                parts.append(f"{label}: {', '.join(given)} given without {', '.join(kept)}")
            if marks and given and not kept and not other:
                expected += self.coins(after) - self.coins(before)
        coins = self.coins(state)
        if not any(marks for _, _, marks in self.txs):
            # Coins with no mark of their own: all of the reward or none.
            before, after = self.coins(self.states[0]), self.coins(self.states[-1])
            if coins in (before, after):
                return "; ".join(parts) or None
            if isinstance(coins, (int, float)) and min(before, after) < coins < max(before, after):
                parts.append(f"partly paid: {self.paid} {VALUE}, before {show(before)}, after {show(after)}")
            else:
                parts.append(f"paid twice: {self.paid} {VALUE}, before {show(before)}, after {show(after)}")
            return "; ".join(parts)
        if coins != expected:
            reward = self.coins(self.states[-1]) > self.coins(self.states[0])
            if not isinstance(coins, (int, float)):
                what = "unreadable"
            elif coins > expected:
                what = "reward paid while still waiting" if reward else "given without paid"
            else:
                what = "marked collected without the reward paid" if reward else "paid without given"
            parts.append(f"{what}: {self.paid} {show(coins)} where the marks say {show(expected)}")
        elif parts:
            parts.append(f"{self.paid} {show(coins)}, before the flow {show(self.coins(self.states[0]))}")
        return "; ".join(parts) or None

    def judge_run(self, state):
        """What is wrong with a state left by a kill in a flow of the run, or None."""
        coins = self.coins(state)
        start, over, after = self.coins(self.prepared), self.coins(self.states[0]), self.coins(self.states[1])
        label, free, _ = self.txs[0]
        # A free press lets the run go on banking coins after it.
        low, high = min(start, over), max(start, over, after) if free else max(start, over)
        if coins == after or (isinstance(coins, (int, float)) and low <= coins <= high):
            return None
        where = f"{self.paid} {VALUE}, in the run {show(low)}..{show(high)}, after {label} {show(after)}"
        if free:
            return f"a free {label} moved coins: {where}"
        if not isinstance(coins, (int, float)):
            return f"unreadable: {where}"
        beyond = coins < after if after < low else coins > after
        return f"{'paid twice' if beyond else 'partly paid'}: {where}"

    def judge(self, state):
        if state is None:
            return "the store cannot be read"
        return self.judge_run(state) if self.kind == "run" else self.judge_menu(state)

    def judge_kill(self, n, writes):
        out = os.path.join(self.dir, "kill", str(n))
        found = []
        # strace ends as its game did: killed (128 + 9) when the kill point was reached.
        kill_rc = read(os.path.join(out, "kill_rc"))
        if kill_rc == "0":
            found.append(f"not killed: the run made fewer than {n} writes (un-killed it made {writes})")
        elif kill_rc != "137":
            found.append(f"the run ended with {kill_rc} before its kill")
        integrity = read(os.path.join(out, "integrity"))
        if integrity != "ok":
            found.append(f"integrity check: {integrity}")
        killed = load_state(os.path.join(out, "killed.json"))
        verdict = self.judge(killed)
        if verdict:
            found.append(verdict)
        value = self.coins(killed) if killed is not None else None
        restart_rc = read(os.path.join(out, "restart_rc"))
        if restart_rc != "0":
            found.append(f"the next start exited {restart_rc}")
        try:
            with open(os.path.join(out, "restart.json")) as f:
                errors = json.load(f).get("errors", [])
        except (OSError, ValueError):
            errors = ["no report"]
        if errors:
            found.append(f"the next start logged: {errors[0]}" + (f" (and {len(errors) - 1} more)" if len(errors) > 1 else ""))
        restarted = load_state(os.path.join(out, "restarted.json"))
        if killed is not None and restarted is not None:
            moved = [k for k in self.keys if killed.get(k) != restarted.get(k)]
            if moved:
                found.append("the next start changed " +
                             ", ".join(f"{k} {show(killed.get(k))} -> {show(restarted.get(k))}" for k in moved))
        return ("; ".join(found), value) if found else None


def ranges(numbers):
    """1,2,3,5 -> "1..3,5"."""
    spans = []
    for n in numbers:
        if spans and n == spans[-1][1] + 1:
            spans[-1][1] = n
        else:
            spans.append([n, n])
    return ",".join(str(a) if a == b else f"{a}..{b}" for a, b in spans)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flow", required=True)
    parser.add_argument("--kind", choices=["menu", "run"], required=True)
    parser.add_argument("--paid", required=True)
    parser.add_argument("--screen", required=True)
    parser.add_argument("--writes", type=int, required=True)
    parser.add_argument("--before", type=int, required=True)
    parser.add_argument("--tx", action="append", required=True, help="LABEL:pays [MARK...] or LABEL:free")
    parser.add_argument("dir")
    args = parser.parse_args()
    flow = Flow(args)

    killed = sorted(int(n) for n in os.listdir(os.path.join(flow.dir, "kill"))) \
        if os.path.isdir(os.path.join(flow.dir, "kill")) else []
    problems = flow.problems_with_flow(args.screen, args.writes, args.before)
    verdicts = {} if problems else {n: flow.judge_kill(n, args.writes) for n in killed}
    failed = [n for n, v in verdicts.items() if v]
    count = len(killed) if problems else len(failed)
    with open(os.path.join(flow.dir, "failed"), "w") as f:
        f.write(f"{count}\n")

    print(f"flow={flow.name} writes={args.writes} tried={len(killed)} failed={count}")
    if problems:
        for p in problems:
            print(f"  flow not driven as meant: {p}")
        return 1
    before, after = flow.states[0], flow.states[-1]
    print(f"  its own writes {args.before + 1}..{args.writes}; " +
          ", ".join(f"{k} {show(before.get(k))} -> {show(after.get(k))}" for k in flow.keys))
    # Kill points that failed the same way, together.
    by_verdict = {}
    for n in failed:
        text, value = verdicts[n]
        numbers, values = by_verdict.setdefault(text, ([], []))
        numbers.append(n)
        values.append(value)
    for text, (numbers, values) in sorted(by_verdict.items(), key=lambda item: item[1][0][0]):
        if VALUE in text:
            seen = sorted(v for v in values if isinstance(v, (int, float)))
            shown = show(seen[0]) if seen and seen[0] == seen[-1] else f"{show(seen[0])}..{show(seen[-1])}" if seen else "absent"
            text = text.replace(VALUE, shown)
        print(f"  N={ranges(numbers)}: {text}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
