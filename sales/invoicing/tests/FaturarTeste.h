#pragma once
// What the invoicing tests of "&Faturar" share: the screen open on company 1 ("FRIG", billing date
// 02/03/2026 open) with both companies in production, errors reaching the application's handler
// collected, and a recorder of a stored routine's calls.

// The controls first: the test helpers' declarations name their classes.
#include <functional>
#include <vector>

#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include <nlohmann/json.hpp>

#include "platform/hostdb/Routines.h"
#include "platform/services/WebhookServer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

// Replaces a stored routine by a recorder of its arguments that still runs it; put back on destruction.
class RotinaGravada {
  public:
    explicit RotinaGravada(const char* nome, std::function<void(hostdb::Connection&)> depois = {})
        : original_(*hostdb::RoutineRegistry::instance().find(QString::fromLatin1(nome))) {
        hostdb::Routine r = original_;
        auto corpo = original_.body;
        r.body = [this, corpo, depois](hostdb::Connection& c, hostdb::RoutineArgs& a) {
            chamadas.push_back(a);
            QVariant v = corpo(c, a);
            if (depois) depois(c);
            return v;
        };
        hostdb::RoutineRegistry::instance().add(r);
    }
    ~RotinaGravada() { hostdb::RoutineRegistry::instance().add(original_); }
    std::vector<hostdb::RoutineArgs> chamadas;

  private:
    hostdb::Routine original_;
};

class Faturar : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
            "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'A')");
        Sql("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) VALUES (2, 1)");
        conexao->commit();
        webhook.Start();
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        webhook.Stop();
        FaturamentoTeste::TearDown();
    }
    // The slip species on bank 1, whose default account carries the slips the invoicing generates.
    void BancoDaEspecie() {
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, TIPO_NUMERACAO_BOLETO) "
            "VALUES (1, 'BANCO DO BRASIL', 24190, 'B')");
        // With the agreement of 7 and the portfolio bank 1's bar code needs.
        Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, AGENCIA, NUMERO_CONTA, DIGITO, "
            "CODIGO_EMPRESA, CODIGO_EMPRESA_BANCO) VALUES (24190, 1, '1234', '55667', '8', 1, '1234567')");
        Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 1, CODIGO_CARTEIRA = '17' WHERE ID_ESPECIE_COBRANCA = 1");
    }
    // A list ready to invoice (plate, state and seal) with one approved order.
    void Pronta(int romaneio, int empresa = 1, int pedido = 7001, const QString& extra = QString(),
                const QString& valores = QString()) {
        Romaneio(romaneio, empresa, "02/03/2026 08:00", "ABC1D23", "L1", 0, extra, valores);
        Pedido(pedido, romaneio, "A", 10, 1, empresa);
    }
    // Opens the screen on every situation and ticks the list.
    void AbreEMarca(int romaneio) {
        Abre();
        TodasAsSituacoes();
        Marca(romaneio);
        dialogs.ClearCalls();
    }
    void Fatura() { ui::testing::UserClick(*tela->b_faturar); }
    int Contagem(const QString& sql) { return Valor(sql).toInt(); }
    int Notas() { return Contagem("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA"); }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
    QList<ui::TMsgDlgType> Tipos() const {
        QList<ui::TMsgDlgType> r;
        for (const auto& c : dialogs.Calls())
            if (c.kind != ui::DialogKind::Modal) r << c.type;
        return r;
    }

    // Opens the screen, chooses a company in the combo (0: "<Todas>") as the user does, and ticks the list.
    void AbreNaEmpresaEMarca(int empresa, int romaneio) {
        Abre();
        tela->combo_empresas->SetKeyValue(empresa);
        tela->combo_empresasCloseUp(*tela->combo_empresas);
        TodasAsSituacoes();
        Marca(romaneio);
        dialogs.ClearCalls();
    }
    // Product 1 enters through stock account 3, whose material has a fiscal item type: an item of it
    // with weighed boxes makes its list one to reclassify.
    void ContaReclassificada() {
        Sql("INSERT INTO VELDA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, DESCRICAO) VALUES (1, 'MERCADORIA')");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO, "
            "ID_TIPO_ITEM_EFD) VALUES (50, 'KG', 'TRASEIRO', 1, 1)");
        Sql("INSERT INTO VELDA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE_PROD, SEQUENCIAL_PRODUTO) "
            "VALUES (3, 1)");
        Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_MATERIAL = 50 WHERE SEQUENCIAL_PRODUTO = 1");
    }
    // The reclassification resource of the webhooks' integration, switched on.
    void RecursoReclassificacao() {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, "
                           "'CorvanaWebhooks', '%1/')").arg(webhook.BaseUrl()));
        Sql("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (1, 1, 'Reclassificacao', 'reclassificacao')");
    }
    // The documents the webhook service received: "id_integracao/operacao/documento" each.
    QStringList Webhooks() const {
        QStringList r;
        for (const auto& e : webhook.Received()) {
            const auto j = nlohmann::ordered_json::parse(e.body, nullptr, false);
            if (j.is_discarded()) continue;
            r << QStringLiteral("%1/%2/%3")
                     .arg(QString::number(j.value("id_integracao", 0LL)),
                          QString::fromStdString(j.value("operacao", std::string())),
                          QString::fromStdString(j["dados"].value("documento", std::string())));
        }
        return r;
    }
    services::WebhookServer webhook;

    QStringList erros;
};
