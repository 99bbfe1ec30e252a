// "Cancela" on the CT-e tab: the CT-e cancelled in the database in the transaction the manager's status
// code ends, the codes that count as cancelled, the settled receivable that forbids it, and the
// justification posted as one form value.

#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/tests/CTeTeste.h"

class CancelamentoCTe : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        CTeAutorizado();
        EdocManagerServer::Documento d;
        d.campos = {{"chave", ChaveCTe(5)}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"nnf", "5"}, {"serie", "1"},
                    {"xmlctecancelamento", "<![CDATA[<procEventoCTe><evento/></procEventoCTe>]]>"}};
        manager.AdicionaDocumento("cte", d);
    }

    // The user ticks CT-e 5, presses "Cancela", confirms and gives the justification.
    void Cancela(const QString& justificativa) {
        dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            ui::testing::UserType(*d.MemoJustificativaCancelamento, justificativa);
            ui::testing::UserClick(*d.B_Sair);
            return ui::mrNone;
        });
        NaAbaCTe({1}, [&](TF_eDoc& t) {
            Marca(t, 0, 1);
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*t.btnCancela);
        });
    }

    int ChamadasCancelar() {
        return Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_CANCELAMENTO_CHAMADA WHERE TIPO = 'C'").toInt();
    }
};

// The status code of the manager's answer decides: 101 and 135 cancel (the routine committed and not
// called a second time), any other code undoes the routine and the CT-e stays in processing.
TEST_F(CancelamentoCTe, TheStatusCodeDecides) {
    struct Caso {
        const char* resposta;
        QString situacao;
        int chamadas;
        QString protocolo;
    } casos[] = {
        {"", "C", 1, ""},  // the stand-in's own answer: 135
        {"135777|101|Cancelamento de CT-e homologado", "C", 1, "135777"},
        {"0|220|Rejeicao: Prazo de Cancelamento Superior ao Previsto na Legislacao", "P", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', NUMERO_PROTOCOLO_CANCELAMENTO = NULL, DATA_CANCELAMENTO = NULL");
        Sql("DELETE FROM VELDA_FIS.CTE_CANCELAMENTO_CHAMADA");
        conexao->commit();
        if (*c.resposta) manager.RespondeCaminho("/ManagerAPIWeb/cte/cancela", QString::fromLatin1(c.resposta));
        dialogs.ClearCalls();
        Cancela(QStringLiteral("Frete cobrado em duplicidade"));
        manager.LimpaRespostaCaminho("/ManagerAPIWeb/cte/cancela");
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), c.situacao) << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(ChamadasCancelar(), c.chamadas);
        if (!c.protocolo.isEmpty()) {
            EXPECT_EQ(CampoCTe(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), c.protocolo);
        }
        if (c.situacao == QLatin1String("C")) {
            EXPECT_EQ(CampoCTe(1, "JUSTIFICATIVA_CANCELAMENTO").toString(), "Frete cobrado em duplicidade");
            EXPECT_EQ(CampoCTe(1, "XML_CANCELAMENTO").toString(), "<procEventoCTe><evento/></procEventoCTe>");
        } else {
            EXPECT_TRUE(dialogs.Texts().contains("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                                 "destacada em vermelho no campo \"Progresso\" !"))
                << dialogs.Texts().join('\n').toStdString();
        }
    }
}

TEST_F(CancelamentoCTe, ASettledReceivableForbidsTheCancellation) {
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR_RECEBIDO) VALUES (77, 1, "
        "150)");
    Sql("INSERT INTO VELDA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 77)");
    conexao->commit();
    Cancela(QStringLiteral("Frete cobrado em duplicidade"));
    EXPECT_TRUE(dialogs.Texts().contains("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por "
                                         "favor cancele a baixa do Titulo se quiser continuar o Cancelamento!\""))
        << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/cancela").empty());
}

// A justification holding "&" and "=" arrives as one value: it cannot add fields to the request.
TEST_F(CancelamentoCTe, TheJustificationIsOneFormValue) {
    Cancela(QStringLiteral("Erro & CNPJ=1 digitado"));
    const auto pedidos = Pedidos("/ManagerAPIWeb/cte/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Campo("Justificativa"), "Erro & CNPJ=1 digitado");
    EXPECT_EQ(pedidos[0].Campo("CNPJ"), kCnpj.toStdString());
    EXPECT_EQ(pedidos[0].Campo("ChaveNota"), ChaveCTe(5).toStdString());
    size_t cnpjs = 0;
    for (const auto& [nome, valor] : pedidos[0].formulario) cnpjs += nome == "CNPJ";
    EXPECT_EQ(cnpjs, 1u);
}

// A CT-e of a category issued outside the system gets no request: its database cancellation is committed
// on its own.
TEST_F(CancelamentoCTe, ACTeIssuedOutsideTheSystemIsCancelledInTheDatabaseOnly) {
    Sql("INSERT INTO VELDA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (9, "
        "'EMITIDO PELO PARCEIRO', 1)");
    Sql("UPDATE VELDA_FIS.CTE SET ID_CATEGORIA_CTE = 9 WHERE ID_CTE = 1");
    conexao->commit();
    Cancela(QStringLiteral("Frete emitido pelo parceiro"));
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/cancela").empty());
    EXPECT_EQ(ChamadasCancelar(), 1);
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "C");
    conexao->rollback();
    EXPECT_EQ(ChamadasCancelar(), 1);  // committed
}
