// The tab "Documentos Relacionados" of the incoming detail and its dialog: typed notes refused or related,
// outgoing notes one by one or by loading list, the manual apportionment and its ceiling, the producer-note
// page, the CT-e page and the grid's pop-up.

#include <QDir>
#include <QMap>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/register/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/ui/GridCx.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

using Dialogo = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

constexpr int kNota = 28600;  // the note being edited, number 9600, total 100.00

void Digita(ui::Control& c, const QString& texto) {
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

class DocumentosRelacionados : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, 'MATRIZ', "
                 "'11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) VALUES (28600, "
                 "'01', 0)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)",
                 "UPDATE VELDA.CONFIG_VELDA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, RELACIONAR_DOCUMENTOS, "
                 "PERMITIR_DIGITACAO_MANUAL) "
                 "VALUES (28600, 'COMPRA COM DOCUMENTOS', 1, 28600, 'N', 0, 1, 1)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CODIGO_ENTIDADE, ATIVA, CPF_CNPJ) VALUES "
                 "(28600, 'TRANSPORTES SERRANA LTDA', 8600, 1, '28600111000101')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CODIGO_ENTIDADE, ATIVA, CPF_CNPJ) VALUES "
                 "(28601, 'COMERCIAL PLANALTO LTDA', 8601, 1, '28601111000102')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CODIGO_ENTIDADE, ATIVA, CPF_CNPJ) VALUES "
                 "(28602, 'JOAO PECUARISTA', 8602, 1, '28602000000')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CODIGO_ENTIDADE, ATIVA, CPF_CNPJ) VALUES "
                 "(28603, 'PEDRO PECUARISTA', 8603, 1, '28603000000')",
                 "INSERT INTO VELDA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (28600, "
                 "5, 'PECUARISTA')",
                 "INSERT INTO VELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (28602, 28600)",
                 "INSERT INTO VELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (28603, 28600)",
                 "INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_PROPRIEDADE_RURAL, "
                 "ID_ENTIDADE, NOME, DESCRICAO, CEP, CNPJ_PROPRIEDADE) VALUES (28600, 28600, 28602, 'FAZENDA BOA VISTA', "
                 "'FAZENDA BOA VISTA', '28600000', '28602000000191')",
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', 35)",
                 "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (28600, 28600, 'ARACATUBA', "
                 "'SP')",
                 "INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('28600000', 28600)",
                 "INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_PROPRIEDADE_RURAL, "
                 "ID_ENTIDADE, NOME, DESCRICAO) VALUES (28601, 28601, 28603, 'FAZENDA RIO CLARO', 'FAZENDA RIO CLARO')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) VALUES "
                 "(28600, 28600, 'TRANSPORTES SERRANA LTDA', '28600111000101', 'SP', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) VALUES "
                 "(28601, 28601, 'COMERCIAL PLANALTO LTDA', '28601111000102', 'SP', 'A')",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES (28601, 28601, "
                 "'COMERCIAL PLANALTO LTDA', '28601111000102', 'SP')",
                 "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (28600, 28600)",
                 // Loading lists carried by the note's supplier: 28600 with two notes (one cancelled), 28601
                 // transshipped under master 28602, 28603 whose only note is cancelled.
                 "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_TRANSPORTADORA) "
                 "VALUES (28600, 1, DATE '2024-05-10', 28600)",
                 "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_TRANSPORTADORA) "
                 "VALUES (28602, 1, DATE '2024-05-11', 28600)",
                 "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_TRANSPORTADORA, "
                 "SEQUENCIAL_ROMANEIO_MESTRE, TRANSBORDO_CARGA) VALUES (28601, 1, DATE '2024-05-11', 28600, 28602, 1)",
                 "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_TRANSPORTADORA) "
                 "VALUES (28603, 1, DATE '2024-05-12', 28600)",
             })
            Sql(QString::fromUtf8(s));
        // Incoming notes: the one edited, a plain one of the other supplier, a cancelled one, and two with the
        // same number of different suppliers.
        const struct {
            int seq, numero;
            const char *fornecedor, *situacao;
        } notas[] = {
            {kNota, 9600, "28600", "A"},  {28601, 9601, "28601", "A"}, {28602, 9602, "28601", "C"},
            {28603, 9603, "28601", "A"}, {28604, 9603, "28600", "A"},
        };
        for (const auto& n : notas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                               "SERIE, ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, "
                               "CODIGO_INDICE, SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, IMPORTADA, "
                               "ID_MODELO_DOCUMENTO_EFD, TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL) VALUES (%1, 1, %2, "
                               "'1', 'NF', DATE '2024-05-15', DATE '2024-05-15', %3, '%4', 'M', 1, 28600, 100, 0, 28600, "
                               "'NE', 0)")
                    .arg(n.seq)
                    .arg(n.numero)
                    .arg(QLatin1String(n.fornecedor), QLatin1String(n.situacao)));
        // Outgoing notes: 28600/28601 on list 28600 (28601 cancelled), 28602 on the transshipped list 28601,
        // 28603 (cancelled) on 28603, and two notes number 7700 without a list.
        const struct {
            int seq, numero;
            const char *romaneio, *situacao;
        } saidas[] = {
            {28600, 7600, "28600", "A"}, {28601, 7601, "28600", "C"}, {28602, 7602, "28601", "A"},
            {28603, 7603, "28603", "C"}, {28604, 7700, "NULL", "A"},  {28605, 7700, "NULL", "A"},
        };
        for (const auto& s : saidas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                               "ESPECIE, DATA_EMISSAO, SITUACAO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE) VALUES (%1, 1, %2, "
                               "'1', 'NF', DATE '2024-05-12', '%4', %3, 28601)")
                    .arg(s.seq)
                    .arg(s.numero)
                    .arg(QLatin1String(s.romaneio), QLatin1String(s.situacao)));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    void Cabecalho(const QString& tipo, int rateio) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = '%1', RATEIO_MANUAL = %2 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = %3")
                .arg(tipo)
                .arg(rateio)
                .arg(kNota));
        conexao->commit();
    }
    // Opens note 9600 on its related-documents tab, the header not in edit, and runs the steps.
    void NaAba(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        AbreRegistroTodasSituacoes(registro);
        data::Query& q = registro->Q_Nota_Entrada;
        ASSERT_TRUE(q.Locate(QStringLiteral("NOTA_ENTRADA"), 9600));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            if (q.State() != data::dsBrowse) q.Cancel();
            EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.tsDocumentosRelacionados));
            passo(d);
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // Adds a row: the steps fill the dialog, then Grava; a refused save is left by cancelling the row.
    void Adiciona(TF_Nota_Entrada_Detalhe_Novo& d, const std::function<void(Dialogo&)>& preenche,
                  const QString& png = QString()) {
        dialogs.OnModal(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"), [&](ui::Form& f) {
            auto& r = static_cast<Dialogo&>(f);
            preenche(r);
            if (!png.isEmpty()) Renderiza(r, png);
            UserClick(*r.B_Grava);
            if (!r.Visible()) return int(ui::mrNone);
            r.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*d.b_addDocumentosRelacionados);
    }
    // The next lookup: records its captions and column `coluna`, then picks the row whose column has
    // `escolha` (none: cancelled).
    void Escolhe(int coluna, const QVariant& escolha) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [this, coluna, escolha](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(f);
            data::Query& lista = *p.Query;
            legendas.clear();
            oferecidos.clear();
            for (int i = 0; i < lista.FieldCount(); ++i) legendas << lista.Fields(i)->FieldName();
            for (lista.First(); !lista.Eof(); lista.Next()) oferecidos << lista.Fields(coluna - 1)->AsString();
            if (!escolha.isValid() || !lista.Locate(lista.Fields(coluna - 1)->FieldName(), escolha))
                return int(ui::mrCancel);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
    }
    QStringList legendas, oferecidos;
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    int Linhas(const QString& condicao = QStringLiteral("1 = 1")) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE "
                                    "SEQUENCIAL_NOTA_ENTRADA = %1 AND %2")
                         .arg(kNota)
                         .arg(condicao))
            .toInt();
    }
    void Renderiza(ui::Form& f, const QString& nome) {
        ExpectCleanLayout(f);
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
    }

    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

const QString kDuasEntradas = QStringLiteral(
    "Existe mais de uma nota de entrada cadastrada com os parametros informados. \r\nPor favor, localize a nota "
    "desejada pelo botão de pesquisa!");

TEST_F(DocumentosRelacionados, ATypedIncomingNoteIsRefusedOrRelated) {
    const struct {
        const char *cnpj, *numero;
        QString mensagem;
        int relacionada;  // the note related, 0 when refused
    } casos[] = {
        {"28600111000101", "9600",
         QStringLiteral(
             "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!"),
         0},
        {"28601111000102", "9602", QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!"), 0},
        {"", "9603", kDuasEntradas, 0},
        {"", "9999", QStringLiteral("A nota de entrada informada não foi localizada. Por favor, verifique os dados!"), 0},
        {"28601111000102", "", QStringLiteral("Operação não permitida! Uma nota de entrada deve ser informada!"), 0},
        {"28601111000102", "9601", QString(), 28601},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        dialogs.ClearCalls();
        NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Adiciona(d, [&](Dialogo& r) {
                EXPECT_TRUE(r.ts_nota_entrada->TabVisible());
                EXPECT_FALSE(r.ts_nota_saida->TabVisible());
                Digita(*r.edt_cnpj_ne, QString::fromLatin1(c.cnpj));
                Digita(*r.edt_numero_nota_ne, QString::fromLatin1(c.numero));
                UserFocus(*r.edt_valor_rateio);
            }, c.relacionada ? QStringLiteral("documentos_relacionados_dialogo_entrada.png") : QString());
            if (c.relacionada) {
                EXPECT_EQ(d.q_DocumentosRelacionados.RecordCount(), 1);
                EXPECT_FALSE(d.dbcomboTipo->Enabled()) << "the kind is locked by the first row";
                Renderiza(d, QStringLiteral("documentos_relacionados_aba.png"));
            }
        });
        if (c.relacionada) {
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Linhas(QStringLiteral("TIPO = 'E' AND NOTA_ENTRADA_RELACIONADA = 28601 AND "
                                            "NOTA_SAIDA_RELACIONADA IS NULL")),
                      1);
        } else {
            EXPECT_EQ(Ultima(), c.mensagem);
            EXPECT_EQ(Linhas(), 0);
        }
    }
    // The same note again is already related.
    dialogs.ClearCalls();
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Adiciona(d, [&](Dialogo& r) {
            Digita(*r.edt_cnpj_ne, QStringLiteral("28601111000102"));
            Digita(*r.edt_numero_nota_ne, QStringLiteral("9601"));
            UserFocus(*r.edt_valor_rateio);
        });
    });
    // The exit skips notes already related, so the typed note is found by number and then refused.
    EXPECT_EQ(Ultima(), QStringLiteral("Documento já relacionado!"));
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(DocumentosRelacionados, OutgoingNotesOneByOneOrByLoadingList) {
    Cabecalho(QStringLiteral("NS"), 0);
    const struct {
        const char *romaneio, *numero;
        QString mensagem;
        QString linhas;  // the related outgoing notes with their loading list after the save
    } casos[] = {
        {"", "", QStringLiteral("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!"), ""},
        {"", "7700",
         QStringLiteral("Existe mais de uma nota de saída cadastrada com os parametros informados. \r\nPor favor, "
                        "localize a nota desejada pelo botão de pesquisa!"),
         ""},
        {"28603", "", QStringLiteral("Não existem notas disponíveis para o romaneio informado!"), ""},
        // List 28600: the cancelled note is left out.
        {"28600", "", QString(), "28600/28600"},
        // The master list takes the transshipped list's note, under the master list.
        {"28602", "", QString(), "28600/28600 28602/28602"},
        {"", "7600", QStringLiteral("Documento já relacionado!"), "28600/28600 28602/28602"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.romaneio) + "/" + c.numero);
        dialogs.ClearCalls();
        NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Adiciona(d, [&](Dialogo& r) {
                EXPECT_TRUE(r.ts_nota_saida->TabVisible());
                Digita(*r.edt_romaneio_ns, QString::fromLatin1(c.romaneio));
                Digita(*r.edt_numero_nota_ns, QString::fromLatin1(c.numero));
                UserFocus(*r.edt_romaneio_ns);
            });
        });
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(Ultima(), c.mensagem);
        QStringList linhas;
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO, TIPO FROM "
                                       "VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 28600 ORDER BY 1"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            EXPECT_EQ(q.Fields(2)->AsString(), QStringLiteral("S"));
            linhas << q.Fields(0)->AsString() + QLatin1Char('/') + q.Fields(1)->AsString();
        }
        EXPECT_EQ(linhas.join(QLatin1Char(' ')), c.linhas) << "no row without an outgoing note is left";
    }
}

TEST_F(DocumentosRelacionados, ManualApportionmentProposesThePendingAmountAndKeepsTheCeilingInCents) {
    Cabecalho(QStringLiteral("NE"), 1);
    for (int seq : {28605, 28606, 28607, 28608})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                           "SERIE, ESPECIE, DATA_ENTRADA, CODIGO_FORNECEDOR, SITUACAO, SEQUENCIAL_CATEGORIA_NOTA_ENT, "
                           "VALOR_TOTAL) VALUES (%1, 1, %2, '1', 'NF', DATE '2024-05-15', 28601, 'A', 28600, 50)")
                .arg(seq)
                .arg(seq - 28600 + 9600));
    conexao->commit();
    const struct {
        int numero;
        const char* rateio;  // typed over the proposal; empty keeps it
        double proposto;
        QString mensagem;
    } casos[] = {
        {9605, "33,33", 100, QString()},
        {9606, "33,33", 66.67, QString()},
        {9607, "", 33.34, QString()},  // 33.33 + 33.33 + 33.34 is the total
        {9608, "", 0,
         QStringLiteral("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é "
                        "obrigatório preencher o Valor de Rateio!")},
        {9608, "0,01", 0,
         QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 100,01 ultrapassou o "
                        "valor da nota Fiscal R$ 100! Por Favor Verifique!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        dialogs.ClearCalls();
        NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Adiciona(d, [&](Dialogo& r) {
                EXPECT_TRUE(r.edt_valor_rateio->Visible());
                EXPECT_NEAR(r.MainTable->FieldByName(QStringLiteral("VALOR_RATEIO"))->AsFloat(), c.proposto, 0.001);
                Digita(*r.edt_cnpj_ne, QStringLiteral("28601111000102"));
                Digita(*r.edt_numero_nota_ne, QString::number(c.numero));
                if (*c.rateio) Digita(*r.edt_valor_rateio, QString::fromLatin1(c.rateio));
                UserFocus(*r.edt_cnpj_ne);
            });
        });
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(Ultima(), c.mensagem);
    }
    EXPECT_EQ(Linhas(), 3);
    EXPECT_NEAR(Valor("SELECT SUM(VALOR_RATEIO) FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS").toDouble(), 100, 0.001);
}

TEST_F(DocumentosRelacionados, AnUnknownCteLeavesNoRowBehind) {
    Cabecalho(QStringLiteral("CT"), 0);
    Sql("INSERT INTO VELDA_FIS.CTE (ID_CTE, SITUACAO, ID_EMITENTE, ESPECIE, SERIE, NUMERO_DOCUMENTO, "
        "CHAVE_ACESSO, DATA_EMISSAO, VALOR_PRESTACAO_SERVICO_TOTAL) VALUES (28600, 'A', 28600, 'CTe', '1', 5500, "
        "'35240528600111000101570010000055001000055001', DATE '2024-05-14', 80)");
    conexao->commit();
    const struct {
        const char* cte;
        QString mensagem;
        int linhas;
    } casos[] = {
        {"", QStringLiteral("Operação não permitida! CTe não informado!"), 0},
        {"28649", QString(), 0},
        {"28600", QString(), 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cte);
        dialogs.ClearCalls();
        NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Adiciona(d, [&](Dialogo& r) {
                EXPECT_TRUE(r.TabCTe->TabVisible());
                Digita(*r.edtNumeroCTe, QString::fromLatin1(c.cte));
                UserFocus(*r.edt_data_emissao_cte);
            }, c.linhas ? QStringLiteral("documentos_relacionados_dialogo_cte.png") : QString());
        });
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(Ultima(), c.mensagem);
        EXPECT_EQ(Linhas(), c.linhas);
    }
    EXPECT_EQ(Linhas(QStringLiteral("TIPO = 'C' AND ID_CTE = 28600")), 1);
}

// A CT-e row stands under the note's supplier, or under its client when the note has no supplier.
TEST_F(DocumentosRelacionados, ACteRowNamesTheNotesSupplierElseItsClient) {
    Cabecalho(QStringLiteral("CT"), 0);
    Sql("INSERT INTO VELDA_FIS.CTE (ID_CTE, SITUACAO, ID_EMITENTE, ESPECIE, SERIE, NUMERO_DOCUMENTO, "
        "CHAVE_ACESSO, DATA_EMISSAO, VALOR_PRESTACAO_SERVICO_TOTAL) VALUES (28600, 'A', 28600, 'CTe', '1', 5500, "
        "'35240528600111000101570010000055001000055001', DATE '2024-05-14', 80)");
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
                       "TIPO, ID_CTE) VALUES (28690, %1, 'C', 28600)")
            .arg(kNota));
    conexao->commit();
    const struct {
        const char* participante;  // the note's supplier and client
        const char* esperado;
    } casos[] = {
        {"CODIGO_FORNECEDOR = 28600, CODIGO_CLIENTE = 28601", "TRANSPORTES SERRANA LTDA|28600111000101"},
        {"CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 28601", "COMERCIAL PLANALTO LTDA|28601111000102"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.participante);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(QLatin1String(c.participante))
                .arg(kNota));
        conexao->commit();
        QString linha;
        NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            data::Query& l = d.q_DocumentosRelacionados;
            ASSERT_EQ(l.RecordCount(), 1);
            linha = l.FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString() + QLatin1Char('|') +
                    l.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString();
            EXPECT_EQ(l.FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("CT-e"));
            EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 80);
        });
        EXPECT_EQ(linha, QLatin1String(c.esperado));
    }
}

TEST_F(DocumentosRelacionados, TheProducerNotePageFollowsTheModelAndChecksInOrder) {
    Cabecalho(QStringLiteral("NP"), 0);
    // Model codes: the key opens only for the electronic note.
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.OnModal(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"), [&](ui::Form& f) {
            auto& r = static_cast<Dialogo&>(f);
            data::Dataset& linha = *r.MainTable;
            EXPECT_TRUE(r.TabNP->TabVisible());
            EXPECT_EQ(linha.FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("NFP"));
            EXPECT_EQ(linha.FieldByName(QStringLiteral("NP_MODELO_DOCUMENTO_FISCAL"))->AsInteger(), 4);
            EXPECT_EQ(linha.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date(), QDate(2024, 5, 20));
            const struct {
                int modelo;
                const char* especie;
                bool chave;
            } modelos[] = {{5, "NFe", true}, {1, "NFP", false}, {5, "NFe", true}, {4, "NFP", false},
                           {6, "NF", false},  {7, "GTA", false}};
            for (const auto& m : modelos) {
                linha.FieldByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(QStringLiteral("3524"));
                linha.FieldByName(QStringLiteral("NP_MODELO_DOCUMENTO_FISCAL"))->SetAsInteger(m.modelo);
                r.cbModeloDocumentoFiscalCloseUp();
                EXPECT_EQ(linha.FieldByName(QStringLiteral("ESPECIE"))->AsString(), QLatin1String(m.especie));
                EXPECT_EQ(r.edt_chave_np->Enabled(), m.chave);
                EXPECT_EQ(linha.FieldByName(QStringLiteral("CHAVE_ACESSO"))->IsNull(), !m.chave);
            }
            Renderiza(r, QStringLiteral("documentos_relacionados_dialogo_produtor.png"));
            linha.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*d.b_addDocumentosRelacionados);
    });
    // The checks in order, each refusing the save.
    struct Caso {
        const char* campo;
        QVariant valor;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"NP_ID_PROPRIEDADE_RURAL", 28601, QStringLiteral("Propriedade Rural inválida para o Pecuarista informado ! ")},
        {"NP_MODELO_DOCUMENTO_FISCAL", QVariant(), QStringLiteral("O modelo do documento fiscal deve ser informado ! ")},
        {"ESPECIE", QVariant(), QStringLiteral("A Espécie deve ser informada ! ")},
        {"NUMERO_DOCUMENTO", QVariant(), QStringLiteral("O número do documento fiscal deve ser informado ! ")},
        {"SERIE", QVariant(), QStringLiteral("A Série deve ser informada ! ")},
        {"DATA_EMISSAO", QVariant(), QStringLiteral("A Data de Emissão deve ser informada ! ")},
        {"CHAVE_ACESSO", QVariant(), QStringLiteral("A chave de acesso deve ser informada quando espécie for NFe! ")},
        {"CHAVE_ACESSO", QStringLiteral("35240511111111000191550010000001231000001232"),
         QStringLiteral("O CNPJ 11111111000191 informado na chave de acesso diverge do CNPJ cadastrado na Propriedade "
                        "rural ou Entidade 28602000000191 !")},
        // A right CNPJ with another number: the key check's own text.
        {"NUMERO_DOCUMENTO", 124, QStringLiteral("Número inválido")},
        {nullptr, QVariant(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        dialogs.ClearCalls();
        NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Adiciona(d, [&](Dialogo& r) {
                data::Dataset& linha = *r.MainTable;
                auto poe = [&](const char* campo, const QVariant& v) {
                    if (v.isValid()) linha.FieldByName(QLatin1String(campo))->SetValue(v);
                    else linha.FieldByName(QLatin1String(campo))->Clear();
                };
                poe("CODIGO_ENTIDADE", 8602);
                poe("NP_ID_ENTIDADE", 28602);
                poe("NP_ID_PROPRIEDADE_RURAL", 28600);
                poe("NUMERO_DOCUMENTO", 123);
                poe("SERIE", QStringLiteral("1"));
                poe("NP_MODELO_DOCUMENTO_FISCAL", 5);
                poe("ESPECIE", QStringLiteral("NFe"));
                poe("CHAVE_ACESSO", QStringLiteral("35240528602000000191550010000001231000001230"));
                if (c.campo) poe(c.campo, c.valor);
            });
        });
        if (c.campo && c.mensagem == QStringLiteral("Número inválido")) {
            EXPECT_TRUE(Ultima().startsWith(QStringLiteral("Divergencia entre Chave de Acesso"))) << Ultima().toStdString();
            EXPECT_TRUE(Ultima().contains(c.mensagem)) << Ultima().toStdString();
            EXPECT_FALSE(Ultima().contains(QStringLiteral("CNPJ"))) << Ultima().toStdString();
            EXPECT_EQ(Linhas(), 0);
        } else if (c.campo) {
            EXPECT_EQ(Ultima(), c.mensagem);
            EXPECT_EQ(Linhas(), 0);
        } else {
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Linhas(QStringLiteral("TIPO = 'P' AND NP_ESPECIE = 'NFe' AND NP_NUMERO_NOTA_FISCAL_PRODUTOR = 123 "
                                            "AND NP_ID_PROPRIEDADE_RURAL = 28600 AND NP_ID_ENTIDADE = 28602")),
                      1);
        }
    }
}

TEST_F(DocumentosRelacionados, TheProducerNoteEmissionIsTypedAsADate) {
    Cabecalho(QStringLiteral("NP"), 0);
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Adiciona(d, [&](Dialogo& r) {
            EXPECT_EQ(r.edtDataEmissaoNP->ClassName(), QStringLiteral("TDBDateEdit"));
            EXPECT_EQ(r.edtDataEmissaoNP->Date(), QDate(2024, 5, 20)) << "a new row starts on the server's date";
            data::Dataset& linha = *r.MainTable;
            linha.FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->SetAsInteger(8602);
            linha.FieldByName(QStringLiteral("NP_ID_ENTIDADE"))->SetAsInteger(28602);
            linha.FieldByName(QStringLiteral("NP_ID_PROPRIEDADE_RURAL"))->SetAsInteger(28600);
            linha.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsInteger(4420);
            linha.FieldByName(QStringLiteral("SERIE"))->SetAsString(QStringLiteral("1"));
            Digita(*r.edtDataEmissaoNP, QStringLiteral("03052024"));
            UserFocus(*r.edt_serie_np);
        });
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("TIPO = 'P' AND NP_NUMERO_NOTA_FISCAL_PRODUTOR = 4420 AND "
                                    "NP_DATA_EMISSAO = DATE '2024-05-03'")),
              1);
}

TEST_F(DocumentosRelacionados, ThePopupModifyOpensTheCurrentRowAndDeleteUnlocksTheKind) {
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
        "NOTA_ENTRADA_RELACIONADA, TIPO) VALUES (28600, 28600, 28601, 'E')");
    conexao->commit();
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.q_DocumentosRelacionados.RecordCount(), 1);
        EXPECT_FALSE(d.dbcomboTipo->Enabled());
        bool aberto = false;
        dialogs.OnModal(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"), [&](ui::Form& f) {
            auto& r = static_cast<Dialogo&>(f);
            aberto = true;
            EXPECT_EQ(r.MainTable->State(), data::dsEdit) << "the current row, not a new one";
            EXPECT_EQ(r.MainTable->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))->AsInteger(), 28600);
            EXPECT_TRUE(r.ts_nota_entrada->TabVisible());
            EXPECT_FALSE(r.edt_numero_nota_ne->Enabled());
            EXPECT_FALSE(r.B_Novo->Enabled());
            r.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        dialogs.ChoosePopupItem(QStringLiteral("Modifica"));
        UserRightClick(*d.grd_DocRelacionados);
        EXPECT_TRUE(aberto);
        dialogs.ChoosePopupItem(QStringLiteral("Exclui"));
        dialogs.Answer(ui::mrYes);
        UserRightClick(*d.grd_DocRelacionados);
        EXPECT_EQ(Ultima(), QStringLiteral("Confirma exclusão do registro?"));
        EXPECT_TRUE(d.q_DocumentosRelacionados.IsEmpty());
        EXPECT_TRUE(d.dbcomboTipo->Enabled()) << "deleting the last row unlocks the kind";
    });
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(DocumentosRelacionados, TheOutgoingLookupsOfferTheSuppliersListsAndNotes) {
    Cabecalho(QStringLiteral("NS"), 0);
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Adiciona(d, [&](Dialogo& r) {
            // The lists the supplier carried, newest first.
            Escolhe(1, 28602);
            UserClick(*r.b_romaneio_ns);
            EXPECT_EQ(legendas, (QStringList{QStringLiteral("Romaneio"), QStringLiteral("Data"),
                                             QStringLiteral("Placa / U.F.")}));
            EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("28603"), QStringLiteral("28602"),
                                               QStringLiteral("28601"), QStringLiteral("28600")}));
            EXPECT_EQ(r.edt_romaneio_ns->Text(), QStringLiteral("28602"));
            // Under the master list: the transshipped list's note; F3 opens the lookup.
            Escolhe(6, 28602);
            PressKey(*r.edt_numero_nota_ns, Qt::Key_F3);
            EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("28602")}));
            EXPECT_EQ(r.MainTable->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), QStringLiteral("7602"));
            EXPECT_EQ(r.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString(),
                      QStringLiteral("28601"));
            EXPECT_EQ(r.nota_saida_relacionada.toInt(), 28602);
            UserFocus(*r.edt_romaneio_ns);
        });
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("TIPO = 'S' AND NOTA_SAIDA_RELACIONADA = 28602 AND SEQUENCIAL_ROMANEIO = 28601")), 1);
    // A list the supplier neither carried nor received notes from is refused on leaving the field.
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (28649, 1, DATE '2024-05-12')");
    conexao->commit();
    dialogs.ClearCalls();
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.OnModal(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"), [&](ui::Form& f) {
            auto& r = static_cast<Dialogo&>(f);
            Digita(*r.edt_romaneio_ns, QStringLiteral("28649"));
            UserFocus(*r.edt_numero_nota_ns);
            EXPECT_TRUE(r.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->IsNull());
            EXPECT_TRUE(r.edt_romaneio_ns->Focused());
            r.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*d.b_addDocumentosRelacionados);
    });
    EXPECT_EQ(Ultima(), QStringLiteral("O Romaneio informado não foi transportado pela transportadora informada na nota"
                                       "\r\nou não possue nenhum nota saída para o fornecedor informado na nota! Por "
                                       "Favor verifique!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
}

TEST_F(DocumentosRelacionados, TheBreederFieldChecksTheBreederAndProposesHisFarm) {
    Cabecalho(QStringLiteral("NP"), 0);
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.OnModal(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"), [&](ui::Form& f) {
            auto& r = static_cast<Dialogo&>(f);
            data::Dataset& linha = *r.MainTable;
            // An entity without the breeder type.
            Digita(*r.edt_pecuarista_np, QStringLiteral("8600"));
            UserFocus(*r.edt_numero_np);
            EXPECT_EQ(Ultima(), QStringLiteral("O Código selecionado não é um pecuarista válido! "));
            EXPECT_TRUE(linha.FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->IsNull());
            // The lookup lists the breeders; the answer brings his first farm.
            Escolhe(1, 8603);
            UserClick(*r.b_pecuarista_np);
            EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("8602"), QStringLiteral("8603")}));
            EXPECT_EQ(linha.FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString(),
                      QStringLiteral("PEDRO PECUARISTA"));
            EXPECT_EQ(linha.FieldByName(QStringLiteral("NP_ID_PROPRIEDADE_RURAL"))->AsInteger(), 28601);
            EXPECT_EQ(linha.FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))->AsString(),
                      QStringLiteral("FAZENDA RIO CLARO"));
            // Another breeder's farm has no description here.
            Digita(*r.edt_propriedade_np, QStringLiteral("28600"));
            UserFocus(*r.edt_numero_np);
            EXPECT_TRUE(linha.FieldByName(QStringLiteral("DESC_PROPRIEDADE_RURAL"))->IsNull());
            linha.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*d.b_addDocumentosRelacionados);
    });
}

TEST_F(DocumentosRelacionados, ModifyingAnOutgoingRowShowsItReadOnly) {
    Cabecalho(QStringLiteral("NS"), 0);
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
        "NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO, TIPO) VALUES (28600, 28600, 28600, 28600, 'S')");
    conexao->commit();
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.OnModal(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"), [&](ui::Form& f) {
            auto& r = static_cast<Dialogo&>(f);
            EXPECT_TRUE(r.ts_nota_saida->TabVisible());
            EXPECT_FALSE(r.ts_nota_entrada->TabVisible());
            EXPECT_FALSE(r.B_Grava->Enabled());
            EXPECT_FALSE(r.B_Novo->Enabled());
            EXPECT_FALSE(r.edt_romaneio_ns->Enabled());
            EXPECT_FALSE(r.b_numero_nota_ns->Enabled());
            EXPECT_EQ(r.edt_numero_nota_ns->Color(), ui::clMenu);
            Renderiza(r, QStringLiteral("documentos_relacionados_dialogo_saida.png"));
            r.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*d.B_modificaRef);
    });
}

TEST_F(DocumentosRelacionados, ACattleReceptionRelatesItsProducerNote) {
    Cabecalho(QStringLiteral("RG"), 0);
    for (const char* s : {
             "INSERT INTO VELDA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_FRETE) VALUES (28600, 'C')",
             "INSERT INTO VELDA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_FRETE) VALUES (28601, 'C')",
             "INSERT INTO VELDA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, VALOR_FRETE) VALUES "
             "(28600, 28600, 450)",
             "INSERT INTO VELDA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, VALOR_FRETE) VALUES "
             "(28601, 28601, 300)",
             "INSERT INTO VELDA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA, SERIE, ESPECIE, "
             "DATA_EMISSAO, VALOR_TOTAL, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE) VALUES (28600, 4410, '1', 'NFP', "
             "DATE '2024-05-10', 12000, 28600, 28600)",
             "INSERT INTO VELDA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA, SERIE, ESPECIE, "
             "DATA_EMISSAO, VALOR_TOTAL, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE) VALUES (28601, 4411, '1', 'NFP', "
             "DATE '2024-05-11', 8000, 28601, 28601)",
         })
        Sql(QString::fromLatin1(s));
    conexao->commit();
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Without a producer note the row names no document and is not kept.
        Adiciona(d, [&](Dialogo& r) {
            EXPECT_TRUE(r.TabNFP->TabVisible());
            Digita(*r.edt_fornecedor_rg, QString());
            UserFocus(*r.edt_recebimento_rg);
            EXPECT_EQ(r.MainTable->FieldByName(QStringLiteral("DESCRICAO_FORNECEDOR"))->AsString(),
                      QStringLiteral("<Todos>"));
        });
        EXPECT_EQ(Linhas(), 0);
        Adiciona(d, [&](Dialogo& r) {
            // "<Todos>" lists the producer notes of every supplier, newest first.
            Digita(*r.edt_fornecedor_rg, QStringLiteral("0"));
            Escolhe(1, 28600);
            UserClick(*r.b_nota_rg);
            EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("28601"), QStringLiteral("28600")}));
            data::Dataset& linha = *r.MainTable;
            EXPECT_EQ(linha.FieldByName(QStringLiteral("DESCRICAO_NOTA"))->AsString(), QStringLiteral("4410 - 10/05/2024"));
            EXPECT_EQ(linha.FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->AsInteger(), 28600);
            EXPECT_DOUBLE_EQ(linha.FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat(), 450);
            EXPECT_FALSE(r.b_recebimento_rg->Enabled());
            UserFocus(*r.edt_fornecedor_rg);
        }, QStringLiteral("documentos_relacionados_dialogo_recebimento.png"));
        // The supplier's own producer notes only.
        dialogs.OnModal(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"), [&](ui::Form& f) {
            auto& r = static_cast<Dialogo&>(f);
            Digita(*r.edt_fornecedor_rg, QStringLiteral("28601"));
            UserFocus(*r.edt_nota_rg);
            Escolhe(1, QVariant());
            UserClick(*r.b_nota_rg);
            EXPECT_EQ(oferecidos, QStringList{QStringLiteral("28601")});
            r.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*d.b_addDocumentosRelacionados);
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("TIPO = 'R' AND ID_NOTA_FISCAL_PRODUTOR = 28600 AND ID_RECEBIMENTO_GADO = 28600 AND "
                                    "NOTA_ENTRADA_RELACIONADA IS NULL AND NOTA_SAIDA_RELACIONADA IS NULL")),
              1);
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(DocumentosRelacionados, ARelatedIncomingNoteShowsTheFreightOfTheOrdersTheRelatedNotesDelivered) {
    // Order 28740 came with notes 9601 and 9603 (counted once), 28741 with 9603 only, 28742 with a note
    // not related.
    const struct {
        int numero;
        const char* frete;
        std::initializer_list<int> notas;
    } ordens[] = {{28740, "120.50", {28601, 28603}}, {28741, "30", {28603}}, {28742, "999", {28604}}};
    int entregue = 28740;
    for (const auto& o : ordens) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                           "CODIGO_FORNECEDOR, FRETE) VALUES (2024, %1, 1, 28601, %2)")
                .arg(o.numero)
                .arg(QLatin1String(o.frete)));
        for (int nota : o.notas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, "
                               "SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (%1, %2, 2024, %3)")
                    .arg(entregue++)
                    .arg(nota)
                    .arg(o.numero));
    }
    conexao->commit();
    const struct {
        const char* numero;
        QList<double> fretes;  // every listed row, after this note is related
    } passos[] = {{"9601", {120.50}}, {"9603", {150.50, 150.50}}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.numero);
        NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Adiciona(d, [&](Dialogo& r) {
                Digita(*r.edt_cnpj_ne, QStringLiteral("28601111000102"));
                Digita(*r.edt_numero_nota_ne, QString::fromLatin1(p.numero));
                UserFocus(*r.edt_valor_rateio);
            });
            QList<double> fretes;
            data::Dataset& lista = d.q_DocumentosRelacionados;
            for (lista.First(); !lista.Eof(); lista.Next())
                fretes << lista.FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat();
            EXPECT_EQ(fretes, p.fretes);
        });
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DocumentosRelacionados, AFreightNoteCannotTakeAnOutgoingNoteAnotherFreightNoteRelates) {
    Cabecalho(QStringLiteral("NS"), 0);
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28600");
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
        "NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO, TIPO) VALUES (28649, 28601, 28600, 28600, 'S')");
    conexao->commit();
    const struct {
        const char *romaneio, *numero;
        QString mensagem;
    } casos[] = {
        {"", "7600",
         QStringLiteral("Não é permitido referenciar esta nota de saída neste documento de frete pois ela está sendo "
                        "referenciada no documento NF-9601-1 do dia 15/05/2024!")},
        // The loading list skips it without a word; nothing else is left on the list.
        {"28600", "", QStringLiteral("Não existem notas disponíveis para o romaneio informado!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.romaneio) + "/" + c.numero);
        dialogs.ClearCalls();
        NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_EQ(d.vNF_Frete, 1);
            Adiciona(d, [&](Dialogo& r) {
                Digita(*r.edt_romaneio_ns, QString::fromLatin1(c.romaneio));
                Digita(*r.edt_numero_nota_ns, QString::fromLatin1(c.numero));
                UserFocus(*r.edt_romaneio_ns);
            });
        });
        EXPECT_EQ(Ultima(), c.mensagem);
        EXPECT_EQ(Linhas(), 0);
    }
}

TEST_F(DocumentosRelacionados, AnInconsistentImportedRowCannotBeModifiedWhileTheHeaderIsEdited) {
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "MODELO, NUMERO_DOCUMENTO, SERIE) VALUES (28600, 28600, 'I', '55', 123, '1')");
    conexao->commit();
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.q_DocumentosRelacionados.FieldByName(QStringLiteral("TIPO"))->AsString(),
                  QStringLiteral("Inconsistência"));
        registro->Q_Nota_Entrada.Edit();
        UserClick(*d.B_modificaRef);
    });
    EXPECT_EQ(Ultima(), QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi "
                                       "encontrado no sistema após a importação!Por favor, exclua e lance-o novamente!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    EXPECT_EQ(Linhas(), 1);
}

// The demo installation: one note of each kind with its related rows listed.
class DocumentosRelacionadosDemo : public RegistroEntradaDemo {};

TEST_F(DocumentosRelacionadosDemo, EachKindListsItsDocuments) {
    const struct {
        int nota;
        QStringList documentos;  // Espécie/Documento/Romaneio of each row
        const char* png;
    } casos[] = {
        // The outgoing rows show each note's own loading list: 28602 travelled on the transshipped 28601.
        {28600, {QStringLiteral("NFE/28600/28600"), QStringLiteral("NFE/28602/28601")},
         "documentos_relacionados_demo_saidas.png"},
        {28601, {QStringLiteral("NFP/3581/")}, "documentos_relacionados_demo_produtor.png"},
        {28602, {QStringLiteral("CTE/28600/")}, "documentos_relacionados_demo_cte.png"},
        {28741, {QStringLiteral("NFE/28740/")}, "documentos_relacionados_demo_entrada.png"},
    };
    // The goods note related to 28741 delivered two orders with 180.00 and 80.00 of freight.
    const QMap<int, double> fretes{{28741, 260}};
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), c.nota));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.tsDocumentosRelacionados));
            QStringList documentos;
            data::Query& l = d.q_DocumentosRelacionados;
            for (l.First(); !l.Eof(); l.Next())
                documentos << l.FieldByName(QStringLiteral("ESPECIE"))->AsString() + QLatin1Char('/') +
                                  l.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() + QLatin1Char('/') +
                                  l.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
            EXPECT_EQ(documentos, c.documentos);
            if (fretes.contains(c.nota)) {
                l.First();
                EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat(), fretes.value(c.nota));
                // The foot sums the shown amounts: the related goods note's 1.500,00 under "Valor Documento".
                ui::GridTableView* v = d.view_DocRelacionados;
                EXPECT_GE(v->ColumnCount(), 9);
                if (v->ColumnCount() >= 9) {
                    EXPECT_EQ(v->Columns(7)->Caption(), QStringLiteral("Valor Documento"));
                    EXPECT_EQ(v->FooterText(v->Columns(7)), QStringLiteral(" 1.500,00"));
                }
            }
            EXPECT_FALSE(d.dbcomboTipo->Enabled());
            EXPECT_TRUE(d.b_addDocumentosRelacionados->Enabled());
            ExpectCleanLayout(f);
            const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
            if (!saida.isEmpty()) {
                QDir().mkpath(saida);
                EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + QLatin1String(c.png)));
            }
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
}

}  // namespace

namespace {

// The demo's imported note 28750 relates a document of every kind: each row as its kind's selection gives it.
TEST_F(DocumentosRelacionadosDemo, ANoteRelatingEveryKindListsEachRowAsItsKindGivesIt) {
    // Tipo|Espécie|Documento|Cliente/Fornecedor|CNPJ|descrição|Valor Documento|Valor Frete|recepção|Rateio
    const QStringList esperado{
        // A customer's incoming note, then the supplier's with the 180,00 + 80,00 freight of its orders.
        QStringLiteral("Entrada|NFE|28760|Mercado Bom Preco Ltda|33444555000181||640.00|0.00||0.00"),
        QStringLiteral("Entrada|NFE|28740|Cooperativa Serra Azul - Matriz|65666777000135|Cooperativa Serra Azul - "
                       "Matriz|1500.00|260.00||0.00"),
        QStringLiteral("Saída|NFE|28600|Mercado Vila Nova Ltda|||0.00|0.00||0.00"),
        // Producer notes of the breeding supplier: the first reception of the cattle order, and the one chosen.
        QStringLiteral("Recebimento|NFP|4750|Cooperativa Serra Azul - Matriz|65666777000135|Cooperativa Serra Azul - "
                       "Matriz|0.00|120.00|28750|0.00"),
        QStringLiteral("Recebimento|NFP|4751|Cooperativa Serra Azul - Matriz|65666777000135|Cooperativa Serra Azul - "
                       "Matriz|0.00|90.00|28751|0.00"),
        // What the XML referenced and the import did not find.
        QStringLiteral("Inconsistência|55|4777|||nfe não encontrada|0.00|0.00||0.00"),
        QStringLiteral("Inconsistência|NFP|4778|||NFP não encontrada|0.00|0.00||0.00"),
        QStringLiteral("Nota Fiscal Produtor|NFP|3590|Joaquim Prado Pecuarista|28600123461||700.00|0.00||700.00"),
        // The CT-e under the opened note's supplier.
        QStringLiteral("CT-e|CTE|28600|Cooperativa Serra Azul - Matriz|65666777000135||350.00|0.00||0.00"),
    };
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28750));
    QStringList linhas, descricoes, propriedades, datas;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.tsDocumentosRelacionados));
        data::Query& l = d.q_DocumentosRelacionados;
        auto t = [&l](const char* c) { return l.FieldByName(QLatin1String(c))->AsString(); };
        auto n = [&l](const char* c) { return QString::number(l.FieldByName(QLatin1String(c))->AsFloat(), 'f', 2); };
        for (l.First(); !l.Eof(); l.Next()) {
            linhas << QStringList{t("TIPO"),          t("ESPECIE"),       t("NUMERO_DOCUMENTO"),    t("CLIENTE_FORNECEDOR"),
                                  t("CODIGO_FORNECEDOR"), t("DESCRICAO_FORNECEDOR"), n("VALOR_TOTAL"), n("VALOR_FRETE"),
                                  t("ID_RECEBIMENTO_GADO"), n("VALOR_RATEIO")}
                          .join(QLatin1Char('|'));
            descricoes << t("DESCRICAO_NOTA");
            propriedades << t("DESC_PROPRIEDADE_RURAL");
            datas << l.FieldByName(QStringLiteral("DATA_EMISSAO"))->DisplayText();
        }
        // The grid's "Cliente/Fornecedor" of the CT-e row.
        ui::GridTableView* v = d.view_DocRelacionados;
        for (int i = 0; i < v->ColumnCount(); ++i)
            if (v->Columns(i)->Caption() == QStringLiteral("Cliente/Fornecedor")) {
                EXPECT_TRUE(l.Locate(QStringLiteral("TIPO"), QStringLiteral("CT-e")));
                EXPECT_EQ(v->Columns(i)->DataBinding.FieldName, QStringLiteral("CLIENTE_FORNECEDOR"));
            }
        ExpectCleanLayout(f);
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            EXPECT_TRUE(f.RenderToPng(saida + QStringLiteral("/documentos_relacionados_demo_todos.png")));
        }
        if (q.State() != data::dsBrowse) q.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
    EXPECT_EQ(linhas, esperado);
    ASSERT_EQ(descricoes.size(), 9);
    // Only the reception rows name their producer note ("number - emission").
    EXPECT_TRUE(descricoes[3].startsWith(QStringLiteral("4750 - "))) << descricoes[3].toStdString();
    EXPECT_TRUE(descricoes[4].startsWith(QStringLiteral("4751 - "))) << descricoes[4].toStdString();
    EXPECT_EQ(propriedades.value(7), QStringLiteral("Fazenda Santa Rita"));
    // The CT-e's emission date as a date, four days back on the demo.
    const QDate cte = conexao->selectValue(QStringLiteral("SELECT TRUNC(SYSDATE) - 4 FROM DUAL")).toDateTime().date();
    EXPECT_EQ(datas.value(8), cte.toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace
