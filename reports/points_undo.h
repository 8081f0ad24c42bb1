#pragma once
// The undo of a points deduction: the deducted points go back to the member,
// a cash back onto the card comes off it, and the deduction leaves the
// points ledger.
#include <QString>
#include <QtGlobal>

// Undoes the points deduction stored as tbjfmx row `rowId`, listed under the
// card number `kh`. In one transaction it re-reads the row and acts only
// when it is still stored with bz "积分扣减" and that card number, and only
// when the card's member is still stored; it then deletes the row and, when
// exactly that one row went, sets the member's jf to its stored jf plus the
// row's stored bcjf (to the hundredth, as a deduction books it), rounded to
// the hundredth. A cash back the row put onto the
// card (fxfs "返会员卡") comes off it: ye becomes the stored ye less the
// row's fxje, both rounded to the cent (the balance may go negative); a cash
// back paid in cash leaves ye alone.
// Returns false, with nothing written, when the row is gone or changed or
// the member is missing. Throws db::DbError (nothing written).
bool UndoPointsDeduction(qint64 rowId, const QString& kh);
