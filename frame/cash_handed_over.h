#pragma once
// The cash handed over at a till's settlement, and the change that goes
// back. The customer is taken to hand over the cash part of the payment, so
// the box of the cash handed over follows the cash part on every change of
// it; once the operator types there what the customer put on the counter
// (keys, a paste, a drop, an input method), that figure stands whatever
// changes after (the split over cash and card, the rounding of the cash part
// to the cent by a save), and the change follows it: the cash handed over
// less the cash part, each to the cent. A change worked out from the whole
// total would hand back as change what was paid by card.
//
// The operator gives the box back to following the cash part by emptying it
// (it then stays empty, and so does the change, until the cash part changes
// again) or by undoing a typed figure back to the one the program put there
// (it then takes the cash part shown now at once).

namespace plat {
class TextBox;
}

// Run on every change of the cash part `cash` (typed or set by code). While
// `handedOver` holds a figure the operator typed, its text stays and its
// Change is raised again, so that the change follows the new cash part (its
// undo history stays too); otherwise it takes the cash part's number as
// plain decimal text (0 for an empty or half-typed cash part), its Change
// raised also when that is the text it holds.
void FollowCashPart(const plat::TextBox* cash, plat::TextBox* handedOver);

// Run on every change of the cash handed over: `change` shows the cash
// handed over less the cash part, each taken to the cent, as plain decimal
// text (a minus sign when negative), and nothing while no cash handed over
// is given. An undo of the operator's that takes the cash handed over back
// to the figure the program put there makes it follow the cash part again:
// it takes the cash part shown now, and the change follows.
void ShowChangeToGiveBack(const plat::TextBox* cash, plat::TextBox* handedOver, plat::TextBox* change);
