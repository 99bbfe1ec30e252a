// NF-e on the e-Doc manager's loading-list tab: the TX2 batch the send posts, the send refusals, the
// write-back of the batch's consult, the EPEC re-send and the resolve road, all driven through the
// screen's buttons against the document-manager stand-in.

#include <QRegularExpression>

#include "core/U_Biblioteca.h"
#include "core/U_VELDA.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/net/Http.h"
#include "platform/ui/RichEdit.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

class EnvioNFe : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_XML = '4.00', IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_CARRETA) VALUES (900, 1, 'xyz-9 8.7')");
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, UF_PLACA) "
            "VALUES (1, 'CARRETA', 'XYZ-987', 'PR')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (70, 'SUPERMERCADO BOA COMPRA LTDA', "
            "'22333444000155')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (71, 'CONTADOR', '12345678901')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (80, 'TRANSPORTES RAPIDOS')");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) "
            "VALUES (5, 80, 'TRANSPORTES RAPIDOS')");
        conexao->commit();
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
    }

    // A typed note of loading list 900 with the NF-e view's row (column = value, values as SQL literals).
    void NotaRomaneio(int id, const QString& situacao, const QString& chave, const QList<QPair<QString, QString>>& vista,
                      int sequencialPedido = 0) {
        Nota(id, situacao, chave);
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70, TIPO_DOCUMENTO = 1, VALOR_TOTAL = 1000, "
                           "SEQUENCIAL_NOTA = %1, DATA_CRIACAO = TO_DATE('10/03/2026 08:%2', 'DD/MM/YYYY HH24:MI') "
                           "WHERE ID_NOTA_FISCAL = %1")
                .arg(id)
                .arg(id % 60, 2, 10, QLatin1Char('0')));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (%1, 1, %1, %1, 900, %2)")
                .arg(id)
                .arg(sequencialPedido ? QString::number(sequencialPedido) : QStringLiteral("NULL")));
        QStringList colunas{"ID_NOTA_FISCAL"}, valores{QString::number(id)};
        for (const auto& [c, v] : vista) {
            colunas << c;
            valores << v;
        }
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_TX2 (%1) VALUES (%2)").arg(colunas.join(','), valores.join(',')));
        conexao->commit();
    }

    // The notes of the loading list on the screen: the handler runs while the screen is shown.
    void NoRomaneio(const std::function<void(TF_eDoc&)>& acao) {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 900);
        conexao->commit();
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarRomaneio();
        EXPECT_TRUE(mostrada);
    }

    static void Marca(TF_eDoc& t, const QList<int>& ids) {
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                ids.contains(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()) ? 1 : 0);
            t.Q_Romaneio.Post();
        }
    }

    QStringList Log(TF_eDoc& t) { return t.RichProgresso->Lines().List(); }

    std::vector<EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<EdocManagerServer::Requisicao> r;
        for (const auto& q : manager.Requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }

    std::unique_ptr<TF_eDoc> tela;
};

TEST_F(EnvioNFe, Rascunho) {
    NotaRomaneio(11, "D", Chave("55", "1", "000000011"),
                 {{"VERSAO_A02", "'4.00'"}, {"CUF_B02", "'50'"}, {"NATOP_B04", "'VENDA'"}, {"SERIE_B07", "'1'"},
                  {"NNF_B08", "'11'"}, {"TPNF_B11", "'1'"}, {"UF_C12", "'MS'"}, {"UF_E12", "'MS'"},
                  {"DOCUMENTO_DEST", "'22333444000155'"}, {"XNOME_E04", "'SUPERMERCADO BOA COMPRA LTDA'"},
                  {"INFCPL_Z03", "'Linha um' || CHR(13) || CHR(10) || 'Linha dois'"}, {"BASE_ICMS", "1000"},
                  {"VALOR_ICMS", "120"}, {"PLACA_X19", "'ABC1D23'"}});
    NoRomaneio([&](TF_eDoc& t) {
        Marca(t, {11});
        ui::testing::UserClick(*t.btnEnvia);
        qDebug().noquote() << Log(t).join("\n");
    });
    for (const auto& r : Pedidos("/ManagerAPIWeb/nfe/envia")) qDebug().noquote() << QString::fromStdString(r.Campo("arquivo"));
    qDebug() << dialogs.Texts();
}
