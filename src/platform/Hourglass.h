#pragma once

// The hourglass over a long operation: the wait cursor from construction to destruction, so that
// every way out of the operation, an error included, gives the pointer back. Guards nest: the
// pointer returns when the outermost one ends.
class Hourglass
{
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};
