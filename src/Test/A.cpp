/*
 * Both constructors; the default keeps x and y at quiet NaN.
 */
#include "Test/A.h"

A::A() = default;

A::A(float x, float y) : x(x), y(y) {}
