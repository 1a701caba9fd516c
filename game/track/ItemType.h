#pragma once

// What stands in one lane slot of an obstacle block.
enum class ItemType { None = 0, Train = 1, SlantTrain = 2, Barigade = 3, NewRocks = 4 };
