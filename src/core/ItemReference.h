#pragma once

#include <QString>

// The reference under which a receipt's package items are posted (their stock-card rows and
// payment records) and under which a refund takes a named payor's items back: the OR number with
// every "OR" made "AS" (OR0001234M gives AS0001234M). The reversals find those rows through the
// database's billing.fnCash_ItemReference, which gives the same for every OR number.
QString ItemReference(const QString &orNumber);
