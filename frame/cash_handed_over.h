#pragma once
// The cash handed over at a till's settlement. The customer is taken to hand
// over the cash part of the payment, so the box of the cash handed over
// follows the cash part; the operator types over it what the customer really
// handed over, and the change (cash handed over less the cash part) is what
// goes back. A change worked out from the whole total would hand back as
// change what was paid by card.

namespace plat {
class TextBox;
}

// Run on every change of the cash part `cash` (typed or set by code): the box
// of the cash handed over takes the cash part's number as plain decimal text
// (0 for an empty or half-typed cash part), and its Change is raised also
// when that text is the one it holds, so that the change follows the new
// cash part. A figure the operator typed into it stands until the cash part
// changes again, except that a save rounding the cash part to the cent
// (RoundHeldFigure) leaves it as typed: the change then follows the rounded
// cash part.
void FollowCashPart(const plat::TextBox* cash, plat::TextBox* handedOver);
