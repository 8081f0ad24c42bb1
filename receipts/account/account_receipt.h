#pragma once
// The set-up the account receipts share.
#include "receipts/layout/printing.h"

// A receipt of the layout file `layoutFile` that reads the company data
// before the printer set-up and ends every text with a line break.
inline receipts::ReceiptDef AccountReceipt(const QString& layoutFile) {
  receipts::ReceiptDef def;
  def.layoutFile = layoutFile;
  def.order = receipts::SetupOrder::CompanyFirst;
  def.textEnd = plat::LineEnd::Break;
  return def;
}
