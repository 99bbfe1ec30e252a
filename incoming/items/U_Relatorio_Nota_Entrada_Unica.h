#pragma once
// TF_Relatorio_Nota_Entrada_Unica ("Nota de Entrada"): one incoming note for a destination company, A4
// portrait: the header values of the note row (the header screen's main dataset) and its items with
// warehouse, quantity, total and the material's average cost. The parameter screen gives the
// destination and previews or prints it.

#include "core/U_Relatorio_Default.h"
#include "platform/data/Query.h"

class TF_Relatorio_Nota_Entrada_Unica : public TF_Relatorio_Default {
  public:
    TF_Relatorio_Nota_Entrada_Unica();

    data::Query Query1;  // one row: the body prints once
    data::Query Q_Item_Entrada;

    report::Band& Corpo;
    report::Label* QRL_Numero;
    report::Label* QRL_EmpresaOrigem;
    report::Label* QRL_EmpresaDestino;
    report::Label* QRL_Entrada;
    report::Label* QRL_Emissao;
    report::Label* QRL_TotalItens;
    report::Label* QRL_TotalNota;
    report::SubReport* Materiais;

    int EmpresaDestinoID() const { return FEmpresaDestinoID; }
    void SetEmpresaDestinoID(int value);

    // Reopens the items of the note row and fills the header values; in place of the base's step.
    void F_Relatorio_Nota_Entrada_UnicaBeforePrint(report::Report& sender);

  private:
    int FEmpresaDestinoID = 0;
};
