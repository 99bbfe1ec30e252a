#pragma once
// TF_Nota_Entrada_Detalhe_Item_Novo: the incoming-item screen, as far as the detail screen's item save
// reads it today: its fixed-asset switch and operation, set by the screen when it edits an asset item.

#include <QString>

class TF_Nota_Entrada_Detalhe_Item_Novo {
  public:
    // 1: the item brings in a fixed asset; its operation ("A" acquisition, "R" return, "T" transfer).
    int controle_patrimonial = 0;
    QString vOperacaoControlePatrimonial;
    bool ClickAdiciona = false;
};

// The screen while it is open (none otherwise).
extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
