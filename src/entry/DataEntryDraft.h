#pragma once

#include "core/ReceiptDraft.h"

#include <QList>

class FlexGrid;

// The receipt entry window's two grids read into the draft that the save posts: each cell once,
// converted as the save takes it, so that nothing past the window reads a column number.
namespace DataEntryDraft {

// grdSlips rows 1.., each a receipt line.
QList<ReceiptLine> LinesOf(const FlexGrid &slips);
// grdPentry rows 1.., each an item.
QList<ReceiptItem> ItemsOf(const FlexGrid &pentry);

} // namespace DataEntryDraft
