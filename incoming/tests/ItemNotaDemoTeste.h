#pragma once
// An item screen beside the header detail of a demo note opened for change, its main table the header's
// item rows, as the header shows it for an item.

#include <functional>
#include <memory>

#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Testing.h"

class ItemNotaDemo : public RegistroEntradaDemo {
  protected:
    void SetUp() override {
        RegistroEntradaDemo::SetUp();
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = item.get();
    }
    void TearDown() override {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        item.reset();
        RegistroEntradaDemo::TearDown();
    }
    // The demo note of cans and sugar, opened for change in the header detail.
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& corpo, int nota = 28940) {
        AbreRegistroTodasSituacoes(registro);
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        bool aberta = false;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            aberta = true;
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            item->MainTable = &d.Q_Item_Entrada;
            corpo(d);
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
        EXPECT_TRUE(aberta);
    }
    data::Field* Item(TF_Nota_Entrada_Detalhe_Novo& d, const char* campo) {
        return d.Q_Item_Entrada.FieldByName(QLatin1String(campo));
    }
    double Descontos() {
        return registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->AsFloat();
    }
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
};
