#pragma once

// The columns of the cancellation window's grid of a receipt's rows (grdDetails), which the
// reversal reads back line by line. Column 0 is the fixed column; the others hold, in order, the
// columns of the receipt's detail procedure (billing.spCash_ORDetail) as text. Every file of the
// window, the reversal and their tests address the cells by these names.
namespace ReceiptReversalColumns {

constexpr int ColMark = 0;           // the fixed column
constexpr int ColKind = 1;           // "Line" or "Stock"; empty on the blank row of an empty grid
constexpr int ColRevenue = 2;        // revenue code; its stock location decides how the row is reversed
constexpr int ColUser = 3;           // who saved the row
constexpr int ColAmount = 4;         // plain decimal text, no thousands separator
constexpr int ColPosting = 5;        // "LINE" or "STOCK": the table the row is in
constexpr int ColKey = 6;            // the row's key in that table
constexpr int ColAccount = 7;        // account code of a line, location of a stock row
constexpr int ColDiscountPercent = 8;
constexpr int ColDiscountCode = 9;
constexpr int ColDiscountAmount = 10;
constexpr int ColPayorID = 11;
constexpr int ColDate = 12;          // the receipt's date and time
constexpr int ColItem = 13;          // item code
constexpr int ColQuantity = 14;      // plain decimal text; empty on a line
constexpr int ColGroup = 15;         // revenue group of a line
constexpr int ColDescription = 16;
constexpr int ColType = 17;          // transaction type of a line, patient type of a stock row
constexpr int ColChargeSlip = 18;
constexpr int Cols = 19;

} // namespace ReceiptReversalColumns
