#pragma once

// The columns of the receipt entry window's two grids. Column 0 of both is the fixed column; row 0
// holds the captions. Every file of the window and its tests address the cells by these names.
namespace DataEntryColumns {

// grdSlips: one row per receipt line.
constexpr int ColMark = 0;          // "*" on a line filled from a loaded slip or assessment
constexpr int ColReference = 1;     // slip or assessment number; the key of the line's items
constexpr int ColCode = 2;          // transaction code
constexpr int ColDescription = 3;   // particulars
constexpr int ColNet = 4;           // gross less line discount
constexpr int ColAmount = 5;        // gross amount
constexpr int ColDiscCode = 6;      // first two characters of the discount class
constexpr int ColPercent = 7;       // line discount percentage
constexpr int ColDiscAmount = 8;    // line discount amount
constexpr int ColRefNo = 9;         // account code
constexpr int ColItemID = 10;       // doctor's or other-revenue code of the transaction code
constexpr int ColDrCr = 11;         // account side of the transaction code's revenue record
constexpr int ColGroup = 12;        // revenue group ("F" doctor's fee)
constexpr int ColFromCharge = 13;   // "Y" when the slip was charged to the patient's account
constexpr int ColIDNum = 14;        // the slip's payor ID
constexpr int ColSourceID = 15;     // issuing source of a loaded slip, transaction code of a typed line
constexpr int ColMSS = 16;          // whole text of the discount class entry
constexpr int ColDefaultCode = 17;  // the account code's revenue ID
constexpr int ColWithSubCode = 18;  // "Y" when the account code has sub-codes
constexpr int ColCreditTrans = 19;  // "Y" for a credit transaction
constexpr int ColOriginalSlip = 20; // original slip of a credit transaction
constexpr int ColPackageCode = 21;  // the slip's package code
constexpr int ColReferringDr = 22;  // referring doctor of a manual charge-slip line
constexpr int ColVat = 23;          // the line's VAT amount
constexpr int SlipsCols = 24;

// grdPentry: one row per item of the slips and assessments loaded into the lines. Column 27 is
// not used.
constexpr int ItemColMark = 0;             // "*" on a filled item row
constexpr int ItemColDeptCode = 1;         // RevenueID; a row without it is free
constexpr int ItemColItemCode = 2;         // ItemID
constexpr int ItemColDescription = 3;
constexpr int ItemColQuantity = 4;
constexpr int ItemColUnitCost = 5;         // amount divided by quantity
constexpr int ItemColGrossAmount = 6;
constexpr int ItemColSeniorDiscount = 7;   // senior-citizen discount as loaded
constexpr int ItemColLineDiscount = 8;     // the item's share of the line discount
constexpr int ItemColRefNo = 9;            // not used, hidden
constexpr int ItemColLGrp = 10;            // "F" on a doctor's fee item
constexpr int ItemColRWith = 11;
constexpr int ItemColAssessID = 12;        // "" for charge-slip items
constexpr int ItemColDepartmentID = 13;
constexpr int ItemColRequestDocID = 14;
constexpr int ItemColHasLocation = 15;     // "1" when LocationID is not empty
constexpr int ItemColLocationID = 16;
constexpr int ItemColCommunication = 17;
constexpr int ItemColHospNum = 18;
constexpr int ItemColLine = 19;            // ColReference of the line the item belongs to
constexpr int ItemColAccountCode = 20;
constexpr int ItemColDrCr = 21;
constexpr int ItemColIDNum = 22;           // assessment items
constexpr int ItemColAssessUserID = 23;    // assessment items
constexpr int ItemColQFSProc = 24;
constexpr int ItemColVat = 25;
constexpr int ItemColVatExempt = 26;       // "True"/"False"
constexpr int ItemColLoadedGross = 28;     // gross amount as loaded
constexpr int ItemColLoadedVatExempt = 29; // VAT-exempt flag as loaded
constexpr int PentryCols = 30;

} // namespace DataEntryColumns
