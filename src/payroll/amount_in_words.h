#pragma once

#include <QString>

// An amount of dinars written out in French, as an order of transfer or a cheque states it, in the
// traditional spelling of Algerian administrations: hyphens only between tens and units below one
// hundred ("quatre-vingt-un", "cent deux"), "et" in 21 to 71 ("vingt et un", "soixante et onze"),
// "quatre-vingts" and "cents" plural only at the end of the number or before "millions" and
// "milliards" ("deux cents millions", but "deux cent mille"), "mille" invariable and never "un mille",
// "million" and "milliard" as nouns ("un million de dinars algériens"), then "dinar(s) algérien(s)"
// and, when there are centimes, "et … centime(s)".
//
// The amount is rounded to the centime first (round2). An amount outside 0 to 999 999 999 999.99, or
// not a number, gives an empty text.
QString frenchAmountInWords(double amount);
