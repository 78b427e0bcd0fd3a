/*
 * Keeps one global pointer to the most recently constructed MainFrame; only that frame's own
 * destructor clears it.
 */
#include "shell/MainFrame.h"

namespace {

MainFrame *theFrame = nullptr;

} // namespace

MainFrame *MainFrame::current()
{
    return theFrame;
}

MainFrame::MainFrame()
{
    theFrame = this;
}

MainFrame::~MainFrame()
{
    if (theFrame == this)
        theFrame = nullptr;
}
