#pragma once

// number * numerator / denominator through a 64-bit product, rounded to the
// nearest integer with halves away from zero; -1 when the denominator is 0 or
// the result does not fit an int, as the Windows function answers.
int MulDiv(int number, int numerator, int denominator);
