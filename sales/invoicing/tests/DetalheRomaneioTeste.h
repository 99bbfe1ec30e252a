#pragma once
// The loading-list detail screen as the invoicing screen's "F&echamento" opens it: a list with one order,
// items without reader, the screen opened on the ticked list and the messages it showed.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include <functional>

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Testing.h"

using Detalhe = TF_Faturamento_Detalhe_Romaneio;

class DetalheRomaneio : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 10, CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1");
        Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 1, CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 2");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME) VALUES ('MS', 'MATO GROSSO DO SUL')");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME) VALUES ('SP', 'SAO PAULO')");
        for (int m : {0, 1, 2, 3, 4, 9})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
                               "VALUES (%1, 'MODALIDADE %1')")
                    .arg(m));
        conexao->commit();
    }

    // List 5001 of company 1 with no freight (modality 9), plate "ABC1D23"/MS, and order 7001 of client
    // 1001 emitted today.
    void Lista(const QString& lacre = QString(), int modalidade = 9) {
        Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", lacre, modalidade);
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO, SITUACAO, EXPEDIDO, DATA_EMISSAO) "
            "VALUES (7001, '7001', 1, 1, 1001, 1, 5001, 'A', 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'))");
        // A unit read by the reader, already shipped and worth nothing, so that the list is listed.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, MODO_EMBARQUE, EXPEDIDO) "
            "VALUES (100, 7001, 2, 'U', 1, 1, 0, 'L', 1)");
    }
    // An item without reader ('B') sold by weight: ordered quantity, shipped quantity, weight, price.
    void Item(int item, int pedido, int produto, double quantidade, double expedido, double peso, double preco = 10,
              const QString& modo = QStringLiteral("B")) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                           "QUANTIDADE_FATURAR, VALOR_UNITARIO, MODO_EMBARQUE, EXPEDIDO, CANCELADO) VALUES (%1, %2, %3, 'P', %4, "
                           "%4, %5, %6, %4, %7, '%8', 0, 0)")
                .arg(item)
                .arg(pedido)
                .arg(produto)
                .arg(quantidade)
                .arg(expedido)
                .arg(peso)
                .arg(preco)
                .arg(modo));
    }
    // The screen on the list, ticked.
    void AbreMarcada(int romaneio = 5001) {
        Abre();
        TodasAsSituacoes();
        Marca(romaneio);
        ASSERT_EQ(Coluna(romaneio, "SELECAO_EDOC"), "1");
    }
    // Clicks "F&echamento"; the detail screen, when it opens, runs acao and is left with Sair. True when
    // it opened.
    bool Fechamento(const std::function<void(Detalhe&)>& acao) {
        bool aberta = false;
        dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
            aberta = true;
            acao(static_cast<Detalhe&>(f));
            return ui::mrCancel;
        });
        dialogs.ClearCalls();
        EXPECT_TRUE(ui::testing::UserClick(*tela->b_fechamento));
        return aberta;
    }
    QStringList Mensagens() const {
        QStringList r;
        for (const auto& c : dialogs.Calls())
            if (c.kind == ui::DialogKind::MessageDlg || c.kind == ui::DialogKind::MessageBox ||
                c.kind == ui::DialogKind::ShowMessage)
                r << c.text;
        return r;
    }
    QString Le(const QString& sql) { return conexao->selectValue(sql).toString(); }
    // The first column of every row, joined by blanks.
    QString Linhas(const QString& sql) {
        data::Query q(&Data_Base(), "Q_Linhas");
        q.SQL().SetText(sql);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r.join(' ');
    }
    // The visible column of the item grid that shows a field.
    static int ColunaItens(Detalhe& d, const QString& campo) {
        for (int i = 0; i < d.cxGridItens->VisibleColumnCount(); ++i)
            if (d.cxGridItens->VisibleColumns(i)->FieldName == campo) return i;
        return -1;
    }
};
