#pragma once
// The demo note of cans bought by the box and sugar taxed by the ton in its header detail, with the item
// screen shown for one of its items as the header shows it.

#include <QDir>
#include <functional>
#include <vector>

#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Testing.h"

// The tabs holding the control come forward, as the clerk clicks them before reaching it.
inline void AbreAbas(ui::Control& c) {
    std::vector<ui::TabSheet*> abas;
    for (ui::Control* p = c.Parent(); p; p = p->Parent())
        if (auto* aba = dynamic_cast<ui::TabSheet*>(p)) abas.insert(abas.begin(), aba);
    for (ui::TabSheet* aba : abas)
        if (aba->GetPageControl()) ui::testing::UserSelectTab(*aba->GetPageControl(), *aba);
}

inline void Entra(ui::Control& c) {
    AbreAbas(c);
    ui::testing::UserFocus(c);
}

inline void Digita(ui::Control& c, const QString& texto) {
    Entra(c);
    ui::testing::PressKey(c, Qt::Key_A, Qt::ControlModifier);
    ui::testing::PressKey(c, Qt::Key_Backspace);
    ui::testing::UserType(c, texto);
}

// The flags of the last tax-situation run of the value entries (eleven switches as 0/1), "" when none ran.
inline QString UltimaVerificacao(const QStringList& chamadas) {
    for (int k = chamadas.size() - 1; k >= 0; --k)
        if (chamadas[k].size() == 29 && chamadas[k].startsWith(QLatin1String("verifica_situacao ")) &&
            chamadas[k].mid(18).count(QLatin1Char('0')) + chamadas[k].mid(18).count(QLatin1Char('1')) == 11)
            return chamadas[k].mid(18);
    return QString();
}

class ItemNotaDemo : public ItemEntradaDemo {
  protected:
    ui::Control& C(const char* nome) { return *item->Controle<ui::Control>(nome); }
    ui::DBCheckBox& Caixa(const char* nome) { return *item->Controle<ui::DBCheckBox>(nome); }
    // Leaving an entry for the ISS amount, which has no exit of its own.
    void Sai() { Entra(C("DBEdit19")); }
    static constexpr double kNota = 28940;
    void SetUp() override {
        ItemEntradaDemo::SetUp();
        // A purchase for resale that moves stock: its quantities and values are typed on the item screen.
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 "
                                        "WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 18000"));
        conexao->commit();
    }
    // The header detail of the demo note; the item screen's routines see its item rows.
    void NaNotaDemo(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& corpo) {
        ReabreRegistro();
        bool aberta = false;
        NaNota(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            aberta = true;
            item->MainTable = &d.Q_Item_Entrada;
            corpo(d);
        });
        EXPECT_TRUE(aberta);
    }
    // The item screen shown for one of the note's items, left with Cancel.
    void NoItem(double chave,
                const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, TF_Nota_Entrada_Detalhe_Item_Novo&)>& corpo) {
        ReabreRegistro();
        bool mostrada = false;
        NaNota(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, chave, [&](TF_Nota_Entrada_Detalhe_Item_Novo& tela) {
                mostrada = true;
                dialogs.ClearCalls();
                corpo(d, tela);
                // Left without saving what was typed.
                dialogs.Answer(ui::mrNo);
                return int(ui::mrCancel);
            });
        });
        dialogs.DiscardAnswers();
        EXPECT_TRUE(mostrada);
    }
    // Rows changed by the test are read again; the item screen goes with the header that owns it.
    void ReabreRegistro() {
        if (F_Nota_Entrada_Detalhe_Item_Novo == item.get()) F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        item.reset();
        AbreRegistroTodasSituacoes(registro);
    }
    data::Field* Item(TF_Nota_Entrada_Detalhe_Novo& d, const char* campo) {
        return d.Q_Item_Entrada.FieldByName(QLatin1String(campo));
    }
    // The item taxed by IPI (entry with credit) and with an ISS base and rate, so that every release box
    // may be checked: a release needs the code of its tax (ISS its base and rate).
    void LiberacoesPermitidas(TF_Nota_Entrada_Detalhe_Novo& d) {
        Item(d, "SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("00"));
        Item(d, "BASE_CALCULO_ISS")->SetAsFloat(100);
        Item(d, "ALIQUOTA_ISS")->SetAsFloat(2);
    }
    double Descontos() {
        return registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->AsFloat();
    }
};
