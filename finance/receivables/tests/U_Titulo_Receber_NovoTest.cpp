// The receivable-titles list as the note screens use it: the defaults of a new title, the choice of
// titles by company, key and state, the link of a stored title to a stand-alone note, and the titles
// of selection 33 tied to the note when the list is freed.

#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Company 2 (index 3) is the session's; title species "DM" (4) and "NP" (7); titles 11 open, 12 settled
// and 13 overdue on 2 March 2026.
class TituloReceberNovo : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'MATRIZ', 1)");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'FILIAL', 3)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(2); END;");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'DM', 'DUPLICATA')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (7, 'NP', 'PROMISSORIA')");
        const char* titulos[][3] = {{"11", "NULL", "'2026-03-10 00:00:00'"},
                                    {"12", "'2026-02-20 00:00:00'", "'2026-02-15 00:00:00'"},
                                    {"13", "NULL", "'2026-02-25 00:00:00'"}};
        for (const auto& t : titulos)
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                               "DATA_BAIXA, DATA_VENCIMENTO) VALUES (%1, 2, 'T%1', %2, %3)")
                    .arg(QLatin1String(t[0]), QLatin1String(t[1]), QLatin1String(t[2])));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        lista = new TF_Titulo_Receber_Novo(nullptr);
        F_Titulo_Receber_Novo = lista;
        lista->Q_Empresa.Open();
        lista->ShowForm();
    }
    void TearDown() override {
        delete lista;
        SessaoTeste::TearDown();
    }
    QStringList Abre(const QVariant& empresa, const QVariant& chave, const char* aberto, const char* liquidado,
                     const char* vencido) {
        data::Query& q = lista->Q_Titulo_Receber;
        q.Close();
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
        q.ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        q.ParamByName(QStringLiteral("ABERTO"))->SetAsString(QLatin1String(aberto));
        q.ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(QLatin1String(liquidado));
        q.ParamByName(QStringLiteral("VENCIDO"))->SetAsString(QLatin1String(vencido));
        q.Open();
        QStringList numeros;
        for (q.First(); !q.Eof(); q.Next()) numeros << q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
        return numeros;
    }
    TF_Titulo_Receber_Novo* lista = nullptr;
};

TEST_F(TituloReceberNovo, TitlesAreChosenByCompanyKeyAndState) {
    struct Caso {
        const char* nome;
        QVariant empresa, chave;
        const char *aberto, *liquidado, *vencido;
        QStringList numeros;
    };
    const Caso casos[] = {
        {"todos os estados", 2, -1, "S", "S", "S", {"T11", "T12", "T13"}},
        {"abertos", 2, -1, "S", "N", "N", {"T11"}},
        {"liquidados", 2, -1, "N", "S", "N", {"T12"}},
        {"vencidos", 2, -1, "N", "N", "S", {"T13"}},
        {"um título", 2, 12, "S", "S", "S", {"T12"}},
        {"outra empresa", 1, -1, "S", "S", "S", {}},
        {"todas as empresas", 0, 13, "S", "S", "S", {"T13"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Abre(c.empresa, c.chave, c.aberto, c.liquidado, c.vencido), c.numeros);
    }
}

TEST_F(TituloReceberNovo, ANewTitleTakesTheListsDefaultsAndIsStoredByItsDetail) {
    Abre(2, -1, "S", "S", "S");
    dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe", [](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_EQ(d.Caption(), "Detalhes do Título a Receber");
        for (const auto& [edit, texto] : {std::pair{d.DBE_Numero_Titulo, "N-1"}, std::pair{d.DBE_Valor, "80"}}) {
            ui::testing::UserFocus(*edit);
            ui::testing::UserType(*edit, QLatin1String(texto));
        }
        ui::testing::UserClick(*d.B_Grava);
        return int(ui::mrNone);
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Novo));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    auto campo = [this](const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'N-1'").arg(QLatin1String(coluna)))
            .toString();
    };
    const std::pair<const char*, const char*> esperados[] = {
        {"CODIGO_EMPRESA", "2"}, {"CODIGO_EMPRESA_LOCAL", "2"}, {"ORIGEM", "D"}, {"MANUAL", "1"},
        {"SITUACAO_APROVACAO", "P"}, {"CODIGO_INDICE", "3"}, {"TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')", "02/03/2026"},
        {"CODIGO_ESPECIE", "NP"}, {"SEQUENCIAL_ESPECIE_TITULO", "7"}, {"VALOR_FECHAMENTO_CAMBIO", "0"},
        {"NUMERO_TITULO_BANCO", "."}, {"VALOR", "80"}};
    for (const auto& [coluna, esperado] : esperados) EXPECT_EQ(campo(coluna), QLatin1String(esperado)) << coluna;
    EXPECT_GE(campo("SEQUENCIAL_TITULO_RECEBER").toInt(), 100000);
    // Not a stand-alone note's list: no link.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER").toInt(), 0);
}

TEST_F(TituloReceberNovo, AStandAloneNotesTitlesAreLinkedToItWhenStoredAndWhenTheListGoes) {
    lista->avulsa = 1;
    lista->vSeqNotaSaida = 900;
    Abre(2, 11, "S", "S", "S");
    dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe", [](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        ui::testing::UserFocus(*d.DBE_Valor);
        ui::testing::UserType(*d.DBE_Valor, QStringLiteral("55"));
        ui::testing::UserClick(*d.B_Grava);
        return int(ui::mrNone);
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Altera));
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_NOTA_SAIDA || '/' || NVL(TO_CHAR(SEQUENCIAL_PEDIDO), '-') FROM "
                    "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 11")
                  .toString(),
              "900/-");
    // Titles 12 and 13 were typed for the note (selection 33); 13 was linked already.
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (1, 13, 900, 5)");
    InsereClausulaIn(33, 12.0);
    InsereClausulaIn(33, 13.0);
    delete lista;
    lista = nullptr;
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 900").toInt(), 3);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 13").toInt(), 1);
}

}  // namespace
