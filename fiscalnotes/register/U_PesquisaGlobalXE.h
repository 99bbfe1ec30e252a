#pragma once
// TF_PesquisaGlobalXE ("Pesquisa "): the library's lookup dialog with the generation 5 behaviour and its
// own argument order. It runs on the library's session (the library has no second connection): the
// caller's select, wrapped with the marker lines, is the one dataset the grid shows, and a search value
// is always bound, never written into the text.
//
//     QVariant codigo = F_PesquisaGlobalXE->Open("SELECT CODIGO, NOME FROM ...", 1, 2, 3, pgWordSearch,
//     "NOME");

#include "core/U_PesquisaGlobal5.h"

class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobalXE(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobalXE"); }

    // The dataset the grid shows (the caller's select between the markers).
    data::Query* cdsMain;

    // The chosen row's column ResultField (from 1), or Null when cancelled. DefaultField and
    // DefaultOperator (from 1) preselect the search; an empty OrderField leaves the select's order.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
};

extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
