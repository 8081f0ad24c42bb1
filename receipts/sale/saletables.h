#pragma once
// The fields of the sale receipts' layout files as their editors list them:
// label name, key (the label's caption, [chose] key and section name) and the
// event that opens the position dialog, in the receipts' print order, then
// the fields no receipt prints.
#include <QVector>

#include "receipts/layout/editors.h"

namespace receipts {

// report/SoftwareSet.ini: the front-desk sale receipt and the bill reprints.
const QVector<FieldLabel>& FrontDeskFields();
// report/jsdy.ini: the timed consumption receipt.
const QVector<FieldLabel>& TimedFields();
// report/kssy.ini: the quick fuel sale receipt.
const QVector<FieldLabel>& QuickFields();
// report/ktdy.ini: the open-table receipt.
const QVector<FieldLabel>& OpenTableFields();

}  // namespace receipts
