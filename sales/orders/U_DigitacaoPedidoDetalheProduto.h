#pragma once
// Order item dialog. For now only what the order screens share through it: the order's currency index.

// The current currency index of the order screens, compared with the configured first foreign currency
// when item values are rounded and totalled; the order list sets it to 0 for each new order.
extern double IndiceMoedaPedido;
