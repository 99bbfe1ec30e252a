#pragma once
// The slip tests' fixture: the stand-alone notes installation with the slip dialog opened for note 1.

#include "sales/notes/slips/U_Nota_Faturada_Detalhe_Impressao.h"
#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

class BoletoTeste : public NotaAvulsaTeste {
  protected:
    // The slip dialog of the issued note 1 as the stand-alone screen opens it; acao acts on it. The
    // dialog is released afterwards.
    void NoDialogo(const std::function<void(TF_Nota_Faturada_Detalhe_Impressao&)>& acao) {
        TF_Nota_Avulsa& t = Tela();
        t.CkbEmitidas->SetChecked(true);
        ui::testing::UserClick(*t.B_Localiza);
        Clica(1);
        dialogs.OnModal("TF_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& f) {
            acao(static_cast<TF_Nota_Faturada_Detalhe_Impressao&>(f));
            return int(ui::mrCancel);
        });
        t.b_imprime_boletoClick(t);
        EXPECT_EQ(F_Nota_Faturada_Detalhe_Impressao, nullptr);
    }
};
