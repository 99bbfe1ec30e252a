#pragma once
// The incoming item screen on a demo note's item, as the header detail shows it: the register on the note,
// the item row of the header's item query (its release flags under the aliases ending in "1" and the
// descriptions of its CSTs), the screen shown on it in edit.

#include <QRegularExpression>
#include <memory>

// The controls before the test driver, whose declarations name them.
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class ItemImpostos : public RegistroEntradaDemo {
  protected:
    void TearDown() override {
        Fecha();
        RegistroEntradaDemo::TearDown();
    }
    // Closes the screen and the register, for the next case of a table.
    void Fecha() {
        if (item && item->Active() && item->State() != data::dsBrowse) item->Cancel();
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        tela.reset();
        item.reset();
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
    }
    void Sql(const QString& sql) { conexao->execute(sql); }
    // The item without any CST (28922) sits on the closed note 28921, which the screen shows read-only:
    // the cases that edit it take the note open again.
    void ReabreNotaSemCst() {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 28921"));
    }

    // The screen on the item of the note, shown as the header hands it over (in edit); unless asked
    // otherwise the row stays in edit, else it goes back to browse once shown.
    void Abre(int nota, int sequencialItem, bool edita = true) {
        AbreRegistroTodasSituacoes(registro);
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        // The header holds whether the note's category moves stock, as it does once the category is entered.
        if (F_Nota_Entrada_Detalhe_Novo) {
            data::Query cat(&Data_Base());
            cat.SQL().SetText(QStringLiteral(
                "SELECT NVL(C.ESTOQUE, 0) FROM VELDA_MAT.NOTA_ENTRADA N\n"
                "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
                " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota"));
            cat.ParamByName(QStringLiteral("nota"))->SetAsInteger(nota);
            cat.Open();
            F_Nota_Entrada_Detalhe_Novo->Estoque = cat.IsEmpty() ? 0 : cat.Fields(0)->AsInteger();
        }
        item = std::make_unique<data::Query>(&Data_Base());
        item->SQL().SetText(
            QStringLiteral("SELECT I.*, M.DESCRICAO NOME_MATERIAL, M.UTILIZA_LOTE_VALIDADE,\n"
                           "       NVL(I.LIBERADO_VALOR_ICMS_NFE, 0) LIBERADO_VALOR_ICMS_NFE1,\n"
                           "       NVL(I.LIBERADO_VALOR_IPI_NFE, 0) LIBERADO_VALOR_IPI_NFE1,\n"
                           "       NVL(I.LIBERADO_VALOR_PIS_NFE, 0) LIBERADO_VALOR_PIS_NFE1,\n"
                           "       NVL(I.LIBERADO_VALOR_COFINS_NFE, 0) LIBERADO_VALOR_COFINS_NFE1,\n"
                           "       NVL(I.LIBERADO_VALOR_ISS, 0) LIBERADO_VALOR_ISS1,\n"
                           "       TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO,\n"
                           "       NVL(TI.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS,\n"
                           "       RS.DESCRICAO DESCRICAO_TIPO_SERVICO, 0 PREV_TOTAL_PRINCIPAL, 0 PREV_TOTAL_ADICIONAL,\n"
                           "       0 PREV_TOTAL_GERAL,\n"
                           "       NVL(I.LIBERA_VALOR_DESONERACAO, 0) LIBERA_VALOR_DESONERACAO1, M.CODIGO_PRODUTO_ANP,\n"
                           "       NAT.NOME DESCRICAO_NATUREZA_OPERACAO, S.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA,\n"
                           "       BC.DESCRICAO DESCRICAO_BASE_CREDITO, TC.DESCRICAO DESCRICAO_TIPO_CREDITO,\n"
                           "       O.DESCRICAO DESC_CST_OBS_ICMS\n"
                           "  FROM VELDA_MAT.ITEM_ENTRADA I\n"
                           "  LEFT JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                           "  LEFT JOIN VELDA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO\n"
                           "  LEFT JOIN VELDA_FIS.V_REINF_CLASSIFICACAO_SERVICOS RS ON RS.CODIGO = I.CODIGO_TIPO_SERVICO\n"
                           "  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO NAT ON NAT.CODIGO_NATUREZA_OPERACAO = "
                           "I.CODIGO_NATUREZA_OPERACAO\n"
                           "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = "
                           "I.CODIGO_SITUACAO_TRIBUTARIA\n"
                           "  LEFT JOIN VELDA_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_BASE_CREDITO = I.CODIGO_BASE_CREDITO\n"
                           "  LEFT JOIN VELDA_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_TIPO_CREDITO = I.CODIGO_TIPO_CREDITO\n"
                           "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA O ON O.CODIGO_SITUACAO_TRIBUTARIA = "
                           "I.IMPRIME_OBS_CST_ICMS_NOTA\n"
                           " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :item"));
        item->ParamByName(QStringLiteral("item"))->SetAsInteger(sequencialItem);
        item->SetCachedUpdates(true);
        item->Open();
        for (const char* campo : {"DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO_SITUACAO_TRIBUTARIA", "DESCRICAO_BASE_CREDITO",
                                  "DESCRICAO_TIPO_CREDITO", "DESC_CST_OBS_ICMS"})
            item->FieldByName(QLatin1String(campo))->SetReadOnly(false);
        tela = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = tela.get();
        tela->MainTable = item.get();
        tela->DS_Item.SetDataSet(item.get());
        tela->AbreFormatoICMSSTRetido();
        item->Edit();
        tela->Show();
        if (!edita) item->Cancel();
        // The show brings the row's figures up to date itself: the cases look only at what the clerk sets off.
        tela->Chamadas.clear();
    }
    template <class T>
    T& Controle(const char* nome) {
        T* c = tela->Find<T>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        // The page that holds it comes to the front, as the clerk clicks its tab first.
        for (ui::Control* p = c ? c->Parent() : nullptr; p; p = p->Parent())
            if (auto* aba = dynamic_cast<ui::TabSheet*>(p))
                if (aba->GetPageControl() && !aba->Showing())
                    ui::testing::UserSelectTab(*aba->GetPageControl(), *aba);
        return *c;
    }
    ui::DBCheckBox& Caixa(const char* nome) { return Controle<ui::DBCheckBox>(nome); }
    ui::DBEdit& Edit(const char* nome) { return Controle<ui::DBEdit>(nome); }
    data::Field& Campo(const char* nome) { return *item->FieldByName(QLatin1String(nome)); }
    // Types into the edit (empty: deletes what it shows) and leaves it for the next one, as Tab would.
    void Digita(const char* edit, const QString& texto, const char* proximo) {
        ui::DBEdit& e = Edit(edit);
        ui::testing::UserFocus(e);
        e.SelectAll();
        if (texto.isEmpty())
            ui::testing::PressKey(e, Qt::Key_Delete);
        else
            ui::testing::UserType(e, texto);
        ui::testing::UserFocus(Controle<ui::Control>(proximo));
    }
    // The calls the screen recorded of the tax-situation routine, by the names of the flags set. The
    // quantity entries' wrapper also logs each of its calls as a row of 0/1 digits, just before the
    // routine logs the same call by name: that line is left out.
    QStringList Recalculos() const {
        static const QRegularExpression digitos(QStringLiteral("^verifica_situacao [01]+$"));
        QStringList r;
        for (const QString& c : tela->Chamadas)
            if (c.startsWith(QLatin1String("verifica_situacao")) && !digitos.match(c).hasMatch()) r << c;
        return r;
    }
    // Goes to the box, then clicks it. Leaving the entry the tab gave the focus to runs that entry's own
    // exit first; the log keeps only what the click sets off.
    bool Clica(const char* nome) {
        ui::DBCheckBox& caixa = Caixa(nome);
        ui::testing::UserFocus(caixa);
        tela->Chamadas.clear();
        return ui::testing::UserClick(caixa);
    }
    bool CustoRecalculado() const {
        return tela->Chamadas.contains(
            QStringLiteral("Valor_Unitario ") +
            item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsString());
    }
    void Foto(const char* arquivo) {
        EXPECT_TRUE(tela->RenderToPng(ui::testing::OutputDir() + QLatin1Char('/') + QLatin1String(arquivo)));
    }

    std::unique_ptr<data::Query> item;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> tela;
};
