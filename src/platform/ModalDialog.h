#pragma once

class QDialog;

namespace ModalDialog {

// Shows the dialog modally and returns its result. Without a window manager nothing activates a
// window again when a modal one closes, and the keys that follow (the Tab a field check or a pick
// list was answering) would reach no window: the window that was active before then gets the
// keyboard back.
int Exec(QDialog &dialog);

} // namespace ModalDialog
