#pragma once
// The installation the invoicing-screen tests share: company 1 "FRIG" under the billing-date control,
// company 2 "AGRI", the user FATURISTA allowed on both, carriers (an outside one that issues CT-e and the
// company's own fleet), a driver and an inactive delivery man, an active and an inactive vehicle, CT-e
// orders, and helpers that write loading lists with their orders. The server clock is fixed on Monday
// 2 March 2026, 10:00.

#include <QDateTime>

#include "platform/ui/StdCtrls.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Query.h"
#include "platform/ui/GridCx.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

class FaturamentoTeste : public SessaoTeste {
  protected:
    // Set-up rows are committed, as rows already in the database are: the screen's own work is all the
    // session holds.
    void Sql(const QString& sql) {
        conexao->execute(sql);
        conexao->commit();
    }
    static inline const QDateTime kAgora{QDate(2026, 3, 2), QTime(10, 0, 0)};

    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(kAgora);
        conexao->setUserName("FATURISTA");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, CEP) "
            "VALUES (1, 'FRIGORIFICO TESTE', 'FRIG', '11.222.333/0001-81', '79000-000')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC) "
            "VALUES (2, 'AGRO TESTE', 'AGRI', '44555666000172')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC) "
            "VALUES (3, 'EMPRESA SEM PERMISSAO', 'FRIG', '77888999000155')");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 2)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_DT_FATURAMENTO, "
            "PESQUISA_AUTOMATICA_ROMANEIO) VALUES (1, 1, 0)");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_DT_FATURAMENTO, "
            "PESQUISA_AUTOMATICA_ROMANEIO) VALUES (2, 0, 0)");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'VENDA', 1)");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTEIRA', 'CA')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (1001, 1, 'MERCADO BOM')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (1, 'MERCADO BOM', 1)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (101, 'TRANSPORTES RAPIDO', 1)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (102, 'JOAO MOTORISTA', 1)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (103, 'PEDRO ENTREGADOR', 0)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (104, 'FRIGORIFICO TESTE', 1)");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC, "
            "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 101, 'TRANSPORTES RAPIDO', '12.345.678/0001-95', 1)");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC, "
            "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (2, 104, 'FROTA PROPRIA', '11222333000181', 1)");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (10, 'JOAO MOTORISTA', 102)");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (11, 'PEDRO ENTREGADOR', 103)");
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, CAPACIDADE_CARGA) "
            "VALUES (1, 'TRUCK', 'ABC1D23', 'A', 10)");
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO) "
            "VALUES (2, 'CARRETA', 'XYZ9K87', 'I')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_CLASSIFICACAO) "
            "VALUES (1, 101, 'TRASEIRO C/ OSSO', 'CCO')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_CLASSIFICACAO) "
            "VALUES (2, 205, 'PICANHA', 'CSO')");
        conexao->commit();
    }

    void TearDown() override {
        if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->Free();
        Fecha();
        // A list left behind would be the next test's F_Nota_Faturada.
        EXPECT_EQ(F_Nota_Faturada, nullptr) << "an invoiced-notes list outlived the test";
        SessaoTeste::TearDown();
    }

    // A loading list of the given date with plate, plate state and seal as given ("" = empty).
    void Romaneio(int numero, int empresa, const QString& data, const QString& placa, const QString& lacre,
                  int modalidade = 0, const QString& extra = QString(), const QString& valores = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, PLACA_VEICULO, "
                           "UF_PLACA, NUMERO_LACRE, CODIGO_MODALIDADE_FRETE%1) VALUES (%2, %3, TO_DATE('%4', "
                           "'DD/MM/YYYY HH24:MI'), %5, %6, %7, %8%9)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra)
                .arg(numero)
                .arg(empresa)
                .arg(data)
                .arg(placa.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(placa))
                .arg(placa.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'MS'"))
                .arg(lacre.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(lacre))
                .arg(modalidade)
                .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    // An order of a list with one item; faturar is the item's quantity left to invoice.
    void Pedido(int numero, int romaneio, const QString& situacao, double faturar = 10, int especie = 1,
                int empresa = 1) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO, "
                           "SITUACAO, EXPEDIDO) VALUES (%1, '%1', %2, 1, 1001, %3, %4, '%5', 1)")
                .arg(numero)
                .arg(empresa)
                .arg(especie)
                .arg(romaneio)
                .arg(situacao));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, EXPEDIDO) "
                           "VALUES (%1, %1, 1, 10, 10, %2, 1)")
                .arg(numero)
                .arg(faturar));
    }
    // An outgoing note of an order in a note situation.
    void Nota(int numero, int pedido, const QString& situacao) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "SEQUENCIAL_PEDIDO, ORIGEM, SITUACAO, DATA_SAIDA) VALUES (%1, 1, %1, %2, 'A', '%3', "
                           "TO_DATE('02/03/2026', 'DD/MM/YYYY'))")
                .arg(numero)
                .arg(pedido)
                .arg(situacao));
    }

    // Opens the screen as the entry point does, shown modelessly. A screen the test opened before is
    // freed first: left open it would keep its invoiced-notes list as F_Nota_Faturada for later tests.
    TF_Faturamento* Abre() {
        conexao->commit();
        Fecha();
        tela = new TF_Faturamento(&ui::Application::Instance());
        F_Faturamento = tela;
        tela->ShowForm();
        return tela;
    }
    // Frees the screen, which puts back F_Faturamento and the invoiced-notes list it created.
    void Fecha() {
        if (tela) tela->Free();
        tela = nullptr;
    }
    ui::GridTableView& Grade() { return *tela->cxGrid1DBTableView1; }
    // The loading lists listed, in the grid's order.
    QList<int> Listados() {
        QList<int> r;
        auto& v = Grade();
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        for (int i = 0; i < v.DataController.FilteredRecordCount(); ++i)
            r << v.DataController.Values(v.DataController.FilteredRecordIndex(i), col).toInt();
        return r;
    }
    QString Coluna(int romaneio, const QString& campo) {
        QVariant v = tela->Q_Romaneio->Lookup("SEQUENCIAL_ROMANEIO", romaneio, campo);
        return v.toString();
    }
    int LinhaDaGrade(int romaneio) {
        auto& v = Grade();
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == romaneio) return i;
        return -1;
    }
    // Ticks (or clears) a list's box as a click in the grid does.
    void Marca(int romaneio) { Grade().Core()->ClickCell(LinhaDaGrade(romaneio), 0); }
    void TodasAsSituacoes() {
        for (ui::CheckBox* c : {tela->cbPendentes, tela->cbAptosFaturar, tela->cbFaturados, tela->cbAutorizados})
            c->SetChecked(true);
    }

    TF_Faturamento* tela = nullptr;
};
