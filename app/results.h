#pragma once
// The result lines and totals of the main window, as the evaluation fills them.

namespace ui {
class Panel;
}

namespace lotto {

// Shows ergebnis.gwklCount[t][c][k] in the count cell of line t (lines beyond
// scheinRowMax are not drawn).
void showScheinGwkl(int t, int k, int c);
// The same cell with the ticket's count summed over all kinds.
void showScheinGwklSum(int t, int c);
// Every line's counts summed over all kinds.
void showScheinSummen();
// The totals gwklPanel[1..11] from ergebnis.gwklSumme.
void showTotals();
// Opens the details pop-up for a row panel at screen position (x, y).
void showRowDetails(ui::Panel &rowPanel, int x, int y);

} // namespace lotto
