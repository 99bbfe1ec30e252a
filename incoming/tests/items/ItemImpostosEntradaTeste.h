#pragma once
// The incoming item's tax figures on the demo installation: the register shown on a note of company 1,
// the item screen over that note's items as the header detail hands them over, one item in edit.

#include <QDir>
#include <memory>

#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

class ItemImpostosEntrada : public RegistroEntradaDemo {
  protected:
    void SetUp() override {
        RegistroEntradaDemo::SetUp();
        AbreRegistroTodasSituacoes(registro);
        tela = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = tela.get();
    }
    void TearDown() override {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        if (tela) tela->DS_Item.SetDataSet(nullptr);
        tela.reset();
        itens.reset();
        if (registro && registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
        RegistroEntradaDemo::TearDown();
    }
    void Sql(const QString& sql) { conexao->execute(sql); }
    // The note's row in the register and the item in edit on the item screen.
    void AbreItem(double nota, double item) {
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        itens = std::make_unique<data::Query>(&Data_Base());
        itens->SQL().SetText(QStringLiteral(
            "SELECT I.*, M.DESCRICAO NOME_MATERIAL,\n"
            "       NVL(I.LIBERADO_VALOR_ICMS_NFE, 0) LIBERADO_VALOR_ICMS_NFE1,\n"
            "       NVL(I.LIBERADO_VALOR_PIS_NFE, 0) LIBERADO_VALOR_PIS_NFE1,\n"
            "       NVL(I.LIBERADO_VALOR_COFINS_NFE, 0) LIBERADO_VALOR_COFINS_NFE1,\n"
            "       NVL(I.LIBERA_VALOR_DESONERACAO, 0) LIBERA_VALOR_DESONERACAO1, M.CODIGO_PRODUTO_ANP\n"
            "  FROM VELDA_MAT.ITEM_ENTRADA I LEFT JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"));
        itens->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
        itens->SetCachedUpdates(true);
        itens->Open();
        ASSERT_TRUE(itens->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item));
        // As the header hands the item over: every control of the screen follows this row.
        tela->MainTable = itens.get();
        tela->DS_Item.SetDataSet(itens.get());
        itens->Edit();
    }
    data::Field* Item(const char* campo) { return itens->FieldByName(QLatin1String(campo)); }
    double ValorItem(const char* campo) { return Item(campo)->AsFloat(); }
    // The note's fields as the header holds them while the note is edited.
    void Nota(const char* campo, const QVariant& valor) {
        data::Query& n = registro->Q_Nota_Entrada;
        if (n.State() == data::dsBrowse) n.Edit();
        n.FieldByName(QLatin1String(campo))->SetValue(valor);
    }

    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> tela;
    std::unique_ptr<data::Query> itens;
};
