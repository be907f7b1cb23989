#ifndef MARTEN_B_H
#define MARTEN_B_H

#include <vector>

#include "Test/A.h"

// A growing list of A; every addition is echoed on the console.
class B {
public:
    B();
    virtual ~B() = default;

    // Prints "X: x, Y: y" (six decimals each) and appends A(x, y).
    virtual void add(float x, float y);

    const std::vector<A>& getList() const { return list; }

private:
    std::vector<A> list;
};

#endif
