#pragma once

// Puts every static of the game back to its value at program start, so a test can stand
// for a new process.
void ResetGameStatics();
