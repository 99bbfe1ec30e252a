#pragma once
// The stand-alone notes screen of the host on a new demo installation, as the stand-alone note roads
// open it: a note of its list clicked as the clerk clicks its row.

#include "platform/ui/GridCore.h"
#include "platform/ui/GridDBGrid.h"
#include "plugins/tests/road/EstradaPassos.h"

#include <functional>

#include "edoc/manager/U_eDoc.h"
#include "platform/data/Query.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"

namespace estrada {

class TelaAvulsa : public InstalacaoNova {
  protected:
    void TearDown() override {
        if (tela) tela->Free();
        tela = nullptr;
        F_Nota_Avulsa = nullptr;
        InstalacaoNova::TearDown();
    }
    // Moves to a note of the list as a click on its row does.
    bool Clica(int chave) {
        data::Query& q = tela->Q_Nota_Saida;
        int linha = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha)
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() == chave)
                return ui::testing::UserClickCell(*tela->DBGrid1->Core(), linha, 2);
        return false;
    }
    // The screen's "e&Doc" with the note clicked; the manager's screen gets the action.
    void NoEDoc(int nota, const std::function<void(TF_eDoc&)>& acao) {
        bool mostrada = false;
        dialogs.OnModal(QStringLiteral("TF_eDoc"), [&](ui::Form& f) {
            mostrada = true;
            auto& t = static_cast<TF_eDoc&>(f);
            t.TempoLimiteManagerMs = 10000;
            acao(t);
            return int(ui::mrOk);
        });
        ASSERT_TRUE(Clica(nota));
        ui::testing::UserClick(*tela->b_eDoc);
        EXPECT_TRUE(mostrada) << dialogs.Texts().join('\n').toStdString();
    }
    TF_Nota_Avulsa* tela = nullptr;
};

}  // namespace estrada
