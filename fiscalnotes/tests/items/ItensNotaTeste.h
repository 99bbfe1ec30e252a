/*
 * Gives the item tests a database with one known note and the steps to reach its items as a user
 * would. SetUp adds products, natures, tax situations and two items to the base fixture, commits,
 * and then creates the search screen. Tests go down through nested modal forms: NoDetalhe opens
 * the note, NoItem opens one item inside it, and a callback acts in each. Gravado, Logs and Log
 * then read what reached the database, so a test can compare it with what was typed.
 */
#pragma once
// The items of note 1 (invoiced, company 1 "MS"): item 11 of product 10 by weight with two lots
// (4.5 + 5.25 kg, 10 kg stored), item 12 of product 20 by unit (12 x 50.00). Natures 5101 (in-state),
// 6101 (out of state), 7101 (export) are outgoing, 1101 is incoming. NCM 0201.30.00 is registered.

#include "fiscalnotes/items/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"

// Replaces the content as a user would: focus, Ctrl+A, Delete, then the keys of texto. Skipping
// the selection would add to the old value. An empty texto leaves the control cleared.
inline void Digita(ui::Control& c, const QString& texto) {
    ui::testing::UserFocus(c);
    ui::testing::PressKey(c, Qt::Key_A, Qt::ControlModifier);
    ui::testing::PressKey(c, Qt::Key_Delete);
    ui::testing::UserType(c, texto);
}

class ItensNotaTeste : public NotasFiscaisTeste {
  protected:
    // The rows go in from the outside inwards: products, natures and situations before the items,
    // and items before their lots. The search screen is created after the commit.
    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "DESCRICAO_FATURAMENTO) "
            "VALUES (1, 10, 'PICANHA', 'PICANHA BOVINA RESFRIADA')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 20, "
            "'CAIXA')");
        // Each text is a ready list of four values spliced into the statement, so it must keep the
        // order of the columns named there.
        for (const char* n :
             {"5101, 'VENDA DENTRO', 'DE', 'S'", "5102, 'REVENDA DENTRO', 'DE', 'S'",
              "6101, 'VENDA FORA', 'FE', 'S'", "7101, 'EXPORTACAO', 'EI', 'S'", "1101, 'COMPRA', 'DE', 'E'"})
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, "
                    "OPERACAO) VALUES (%1)")
                    .arg(QLatin1String(n)));
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM) VALUES (1, "
            "'0201.30.00')");
        // Situations: 000 taxed, 010 taxed with ST and deferral, 040 exempt; PIS 01 taxed, 04 type 2.
        for (const char* s : {"'000', 'TRIBUTADA', 1, 0, 1, 0", "'010', 'TRIBUTADA COM ST', 1, 1, 1, 0",
                              "'040', 'ISENTA', 2, 0, 0, 0"})
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                    "CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, DIFERIMENTO, CODIGO_TIPO_REDUCAO) "
                    "VALUES (%1)")
                    .arg(QLatin1String(s)));
        for (const char* s : {"'01', 'TRIBUTAVEL', 'S', 1, 0", "'04', 'MONOFASICA', 'S', 2, 0"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                               "(CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                               "OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES (%1)")
                    .arg(QLatin1String(s)));
        // Item 11 stores 10 kg, but its two lots add up to 4.5 + 5.25 = 9.75 kg, so a test can
        // tell which of the two weights a screen used.
        Item(11, 1, "P", 10, 10, "5101");
        Item(12, 2, "U", 12, 0, "5101");
        Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
            "ID_ITEM_SAIDA_PRODUTO, PESO) "
            "VALUES (1, 11, 4.5)");
        Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
            "ID_ITEM_SAIDA_PRODUTO, PESO) "
            "VALUES (2, 11, 5.25)");
        Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (1, 'ICMS', "
            "1)");
        // Emptied after the inserts, so that Logs() starts from 0 and counts what the test itself
        // caused.
        Sql("DELETE FROM VELDA.LOG_VELDA");
        conexao->commit();
        CriaPesquisa();
    }
    // Adds an item to note 1 with the same taxes for both: 12 % of a base of 1000 is 120. The
    // nature is spliced in without quotes and has to be a number.
    void Item(int id, int produto, const char* tipo, double quantidade, double peso, const char* natureza) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, "
                "CODIGO_NATUREZA_OPERACAO, CODIGO_NCM, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_PIS, "
                "ALIQUOTA_ICMS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE) "
                "VALUES (%1, 1, %2, '%3', %4, %5, 50, %6, '0201.30.00', '010', '01', 12, 1000, 12, 120)")
                .arg(id)
                .arg(produto)
                .arg(QLatin1String(tipo))
                .arg(quantidade)
                .arg(peso)
                .arg(QLatin1String(natureza)));
    }
    // Note chave's detail; acao works on it.
    void NoDetalhe(int chave, const std::function<void(TF_NotasFiscaisDetalhe&)>& acao,
                   std::vector<ui::CheckBox*> caixas = {}) {
        TF_NotasFiscais& t = Tela();
        // With no boxes given, the search ticks the one for issued notes; a note in another state
        // is found only if the caller passes the boxes for it.
        Pesquisa(caixas.empty() ? std::vector<ui::CheckBox*>{t.CkbEmitidas} : caixas);
        NaNota(chave, [&](TF_NotasFiscaisDetalhe& d) {
            acao(d);
            // The detail is closed with mrCancel, which asks about unsaved changes. The "no" is
            // queued just when there is something to ask, or it would wait and answer a later
            // dialog.
            if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
    }
    // The invoiced item of the row given opened with "&Modifica"; acao's answer closes the item form.
    void NoItem(TF_NotasFiscaisDetalhe& d, int id,
                const std::function<int(TF_NotasFiscaisFaturamentoItensDetalhe&)>& acao) {
        // The tab and the row have to be chosen before the button, which opens the current item.
        // The handler is registered ahead of the click because the form is modal.
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensFaturamento);
        ASSERT_TRUE(d.Q_Item_Saida.Locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), id));
        dialogs.OnModal("TF_NotasFiscaisFaturamentoItensDetalhe", [&](ui::Form& f) {
            return acao(static_cast<TF_NotasFiscaisFaturamentoItensDetalhe&>(f));
        });
        ui::testing::UserClick(*d.B_Modifica);
    }
    // Closes an item form dropping what was typed.
    int Abandona(TF_NotasFiscaisDetalhe& d, data::Query& lista) {
        // Looks at both the record being edited and the changes posted but not yet applied; either
        // makes the form ask on closing.
        if (RegistroAlterado(&lista) || lista.UpdatesPending()) dialogs.Answer(ui::mrNo);
        (void)d;
        return ui::mrCancel;
    }
    // Reads the saved table, not the form's dataset. The column text goes into the statement as it
    // is.
    QVariant Gravado(int id, const char* coluna) {
        return Valor(
            QStringLiteral("SELECT %1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = %2")
                .arg(QLatin1String(coluna))
                .arg(id));
    }
    int Logs() { return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.LOG_VELDA")).toInt(); }
    // Has no filter or order, so it is meant for when Logs() is 1.
    QString Log() {
        return Valor(QStringLiteral("SELECT FORM || '|' || ACTION || '|' || OBSERVACAO FROM VELDA.LOG_VELDA"))
            .toString();
    }
};
