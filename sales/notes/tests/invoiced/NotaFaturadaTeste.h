/*
 * Fills the database with companies, loading lists, orders, notes, items and titles, then drives
 * the invoiced-notes screens as a user would. SetUp writes the rows with Pedido, Nota, Titulo and
 * Item, which go through Sql. Faturamento, called by the test or by Lista, builds the invoicing
 * screen and with it the list. AbreNota goes on from there: it shows the list, clicks a note,
 * presses the change button and hands the open detail to the test's function. To move to another
 * loading list, EscolheRomaneio has to run before the list is shown again. The screens are reached
 * through global pointers, so TearDown frees the invoicing screen and clears its pointer.
 */
#pragma once
// The installation of the invoiced-notes list tests: company 1 "FRIG" with loading list 123 and company
// 2 "OUTR" with loading list 124, each with notes "G", "I", "C" and "R"; the user FATURISTA may cancel
// orders and change notes; order 77 (note 21, 1.000,00) has the titles "77-1" (an advance title, 400,00)
// and "77-2" (600,00). The invoicing screen exists (it creates the list) and its current loading list
// is the one a test chooses. The server clock is fixed on 2 March 2026, 10:00.

#include <QDateTime>
#include <functional>
#include <span>
#include <vector>

#include "core/tests/SessaoTeste.h"
#include "edoc/txt/U_NFe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

// One hand-off to the electronic-note generator, as the generator received it.
struct GeracaoNFe {
    std::vector<int> notas;  // the first count keys, in order
    // Stored as received, so it can differ from notas.size() when the caller gives a count larger
    // than its list.
    int count = 0;
    QString tpnf;
    double nfini = 0;
    int funcaoEmissor = 0;
};
// The static inside an inline function is one vector for the whole program, shared by the
// generator and the tests. It outlives each test, which is why SetUp has to empty it.
inline std::vector<GeracaoNFe>& GeracoesNFe() {
    static std::vector<GeracaoNFe> geracoes;
    return geracoes;
}

// The generator the list's tests put in: it records each hand-off instead of writing the import file.
class NFeGravada : public TF_NFe {
  public:
    using TF_NFe::TF_NFe;
    // The span may be longer than count, so the copy stops at the smaller of the two: five keys
    // with count 2 give two notes, and two keys with count 5 also give two instead of reading past
    // the end.
    void gerarNFe(std::span<const int> nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor) override {
        GeracoesNFe().push_back({std::vector<int>(nronf.begin(), nronf.begin() + std::min<std::size_t>(count, nronf.size())),
                                 count, tpnf, nfini, funcaoEmissor});
    }
};

// Base of the list and detail tests. A derived fixture that adds rows calls this SetUp first,
// because its rows refer to the ones made here.
class NotaFaturadaTeste : public SessaoTeste {
  protected:
    // Set-up rows are committed, as rows already in the database are: the screen's own work is all the
    // session holds.
    void Sql(const QString& sql) {
        // The commit matters as much as the insert: a rollback made by a screen under test would
        // otherwise take the set-up rows with it.
        conexao->execute(sql);
        conexao->commit();
    }
    // Nota writes the same day as issue and exit date. Due dates follow from it as well: 30 days
    // after 2 March 2026 is 1 April, and 60 days after is 1 May.
    static inline const QDateTime kAgora{QDate(2026, 3, 2), QTime(10, 0, 0)};

    // The order of the steps counts: the base opens the session that conexao stands for, the clock
    // and user are set before any row is written, and parent rows come before the rows that name
    // their keys.
    void SetUp() override {
        SessaoTeste::SetUp();
        GeracoesNFe().clear();
        conexao->setServerClock(kAgora);
        conexao->setUserName("FATURISTA");
        Sql("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, '55', 'BRASIL')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, ID_PAIS) "
            "VALUES (1, 'FRIGORIFICO TESTE', 'FRIG', '11.222.333/0001-81', 1)");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, ID_PAIS) "
            "VALUES (2, 'COMERCIO TESTE', 'OUTR', '44555666000172', 1)");
        // Company 9 has the same name and registration number as carrier 7 below, here with
        // punctuation and there as bare digits, so the two texts are equal only once the
        // punctuation is taken out. The user gets no access row for this company.
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, ID_PAIS) "
            "VALUES (9, 'TRANSPORTES DO GRUPO', 'TRAN', '99.888.777/0001-66', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 2)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_PEDIDO, "
            "ALTERAR_NOTA_SAIDA) VALUES (1, 'FATURISTA', 'FATURISTA', 1, 1)");
        // An UPDATE without WHERE: it counts on the configuration row being there already and
        // would change nothing, without an error, on an empty table. Tests set other columns of
        // the same row in this way.
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1, FORMA_FATURAMENTO = 'P', FATURAMENTO_MANUAL = 1, "
            "IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_teste', IMPRIME_DUPLICATA = 'ex_impressao_duplicata_teste', "
            "ATIVA_LOG_AUDITORIA = 0");
        // Both companies start with the same parameters, so a difference between their screens
        // comes from the line of business or from what a test changes.
        for (int empresa : {1, 2})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                               "TIPO_EMISSOR, UTILIZA_SELO_FISCAL, TRAVAR_FAT_VALOR_DIVERGENTE, PESQUISA_AUTOMATICA_ROMANEIO) "
                               "VALUES (%1, 0, 2, 0, 0, 0, 0)")
                    .arg(empresa));
        // The two companies number their notes from sequences far apart (4000 and 99), so a number
        // taken from the wrong company shows at once.
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 4000)");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (2, 99)");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
            "OPERACAO, GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1, 'VENDA', 1, '1', 'NF', 'V', 0)");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE, "
            "OPERACAO, GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (2, 'REMESSA SEM VALOR', 1, '1', 'NF', 'V', 1)");
        // Orders 77 and 78 are charged with species 1 and the other orders with species 2.
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTEIRA', 'CA')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (1, 501, "
            "'MERCADO BOM', 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, UF) "
            "VALUES (1001, 1, 'MERCADO BOM LTDA', 'MERCADO BOM', 'MS')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (2, 777, "
            "'TRANSPORTES DO GRUPO', 1)");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
            "VALUES (7, 2, 'TRANSPORTES DO GRUPO', '99888777000166')");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE, DISTRIBUIR) "
            "VALUES (123, 1, 'L-778', 'N')");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DISTRIBUIR) VALUES (124, 2, 'N')");
        // Loading list 123 of the "FRIG" company: order 77 and its note 21 "G" (1.000,00, freight "C", no
        // carrier), 78 with 22 "I" 5012, 79 with 23 "C" and 80 with 24 "R".
        Pedido(77, 123, 1, 1);
        // The only note here that gives its own freight type; the others take the default "F".
        Nota(21, 77, 123, 1, "G", 5010, 1000, "C");
        Pedido(78, 123, 1, 1);
        Nota(22, 78, 123, 1, "I", 5012, 250);
        Pedido(79, 123, 1, 2);
        Nota(23, 79, 123, 1, "C", 5011, 300);
        Pedido(80, 123, 1, 2);
        Nota(24, 80, 123, 1, "R", 5009, 400);
        // Loading list 124 of the "OUTR" company.
        Pedido(90, 124, 2, 2);
        Nota(12, 90, 124, 2, "G", 60, 100);
        Pedido(91, 124, 2, 2);
        Nota(13, 91, 124, 2, "C", 61, 110);
        Pedido(92, 124, 2, 2);
        Nota(14, 92, 124, 2, "R", 62, 120);
        Pedido(93, 124, 2, 2);
        Nota(15, 93, 124, 2, "G", 63, 130);
        // The invalid QVariant leaves the note empty: title 77-1 is tied to order 77 alone, while
        // 77-2 is tied to the order and to note 21. Together, 400 + 600, they make up the note's
        // 1.000,00.
        Titulo(501, "77-1", 400, 1, 77, QVariant());
        Titulo(502, "77-2", 600, 0, 77, 21);
        // Quantity times price gives the value of the item's note: 10 x 100 = 1000 for note 21, 5
        // x 50 = 250 for note 22 and 5 x 60 = 300 for note 23. Weight times price would not: 950.5
        // x 100 = 95050. The remaining notes have no item.
        Item(1, 21, 101, 10, 950.5, 100);
        Item(2, 22, 101, 5, 480, 50);
        Item(3, 23, 101, 5, 300, 60);
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }

    void TearDown() override {
        // The screen goes before the base's TearDown, while the session it was built on still
        // exists. The test is needed because a test may finish without having opened it.
        if (faturamento) faturamento->Free();
        faturamento = nullptr;
        // Without this the next test would start with a global that points to a freed screen.
        F_Faturamento = nullptr;
        SessaoTeste::TearDown();
    }

    // The order number is the key as text, so a test can type "78" and expect key 78. The
    // arguments fill the statement in another order than the parameters: the species is %3 and the
    // loading list %4.
    void Pedido(int pedido, int romaneio, int empresa, int especie) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO, "
                           "SITUACAO) VALUES (%1, '%1', %2, 1, 1001, %3, %4, 'F')")
                .arg(pedido)
                .arg(empresa)
                .arg(especie)
                .arg(romaneio));
    }
    // The value goes into both the note's total and its goods total, so a fresh note carries no
    // discount, freight or tax in its figures. The order is not checked against the list or
    // company given; the caller keeps them in step.
    void Nota(int chave, int pedido, int romaneio, int empresa, const QString& situacao, int numero, double valor,
              const QString& frete = QStringLiteral("F"), int categoria = 1) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                           "ESPECIE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, CODIGO_CLIENTE, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL, TOTAL_PRODUTOS, TIPO_FRETE, DATA_EMISSAO, "
                           "DATA_SAIDA) VALUES (%1, %2, %3, '1', 'NF', %4, %5, 'A', '%6', 1001, %7, %8, %8, '%9', "
                           "TO_DATE('02/03/2026', 'DD/MM/YYYY'), TO_DATE('02/03/2026', 'DD/MM/YYYY'))")
                .arg(chave)
                .arg(empresa)
                .arg(numero)
                .arg(pedido)
                .arg(romaneio)
                .arg(situacao)
                .arg(categoria)
                .arg(valor)
                .arg(frete));
    }
    // Writes the title first and then the row that ties it to an order and, if given, a note. An
    // invalid QVariant becomes an unquoted NULL. The title belongs to company 1 and falls due on 1
    // April 2026.
    void Titulo(int chave, const QString& numero, double valor, int adiantamento, int pedido, const QVariant& nota) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                           "NUMERO_TITULO, VALOR, TITULO_ADIANTAMENTO, DATA_VENCIMENTO, CODIGO_CLIENTE) "
                           "VALUES (%1, 1, '%2', %3, %4, TO_DATE('01/04/2026', 'DD/MM/YYYY'), 1001)")
                .arg(chave)
                .arg(numero)
                .arg(valor)
                .arg(adiantamento));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (%1, %2, %3)")
                .arg(chave)
                .arg(nota.isValid() ? nota.toString() : QStringLiteral("NULL"))
                .arg(pedido));
    }
    // Several items may share a product: the first call for a product inserts it and later ones
    // find it there and insert nothing. The three items of SetUp therefore leave one product 101.
    // The numbers are written with a decimal point whatever the locale, as SQL needs.
    void Item(int chave, int nota, int produto, double quantidade, double peso, double preco) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
                           "SELECT %1, %1, 'TRASEIRO C/ OSSO' FROM DUAL WHERE NOT EXISTS "
                           "(SELECT 1 FROM VELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = %1)")
                .arg(produto));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO) "
                           "VALUES (%1, %2, %3, 'KG', %4, %5, %6)")
                .arg(chave)
                .arg(nota)
                .arg(produto)
                .arg(quantidade)
                .arg(peso)
                .arg(preco));
    }

    // The invoicing screen with the loading list chosen as its current row (zizevidi count and
    // distribution flag as given); it creates the hidden list.
    TF_Faturamento* Faturamento(int romaneio, int empresa, int zizevidi = 0, const QString& distribuir = "N") {
        conexao->commit();
        // The application owns the screen, and TearDown frees the one held in this field. Call
        // Faturamento once per test and change the loading list afterwards with EscolheRomaneio.
        faturamento = new TF_Faturamento(&ui::Application::Instance());
        F_Faturamento = faturamento;
        // Has to come after the constructor, which creates the list, and before a test presses
        // anything that generates a note, or the real generator would be built.
        F_Nota_Faturada->CriaNFe = [](ui::Component* owner) -> TF_NFe* { return new NFeGravada(owner); };
        EscolheRomaneio(romaneio, empresa, zizevidi, distribuir);
        return faturamento;
    }
    // Puts a one-row SELECT in place of the screen's own query, with the columns the tests need,
    // so the current row is known without a search. The query is closed while its text changes.
    // The screen must exist already.
    void EscolheRomaneio(int romaneio, int empresa, int zizevidi = 0, const QString& distribuir = "N") {
        data::Query* q = faturamento->Q_Romaneio;
        q->Close();
        q->SQL().SetText(QStringLiteral("SELECT %1 SEQUENCIAL_ROMANEIO, %2 CODIGO_EMPRESA, %3 ZIZEVIDI, '%4' DISTRIBUIR "
                                        "FROM DUAL")
                             .arg(romaneio)
                             .arg(empresa)
                             .arg(zizevidi)
                             .arg(distribuir));
        q->Open();
        // The company query is a separate one and does not follow the replaced row, so it is moved
        // to the same company by hand.
        faturamento->Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), empresa);
    }
    // The list shown for the chosen loading list, as "&Detalhes" shows it (modelessly here).
    TF_Nota_Faturada& Lista(int romaneio = 123, int empresa = 1) {
        // The arguments count only while there is no screen. Once it exists they are ignored, so a
        // test that goes from list 123 to 124 calls EscolheRomaneio first.
        if (!faturamento) Faturamento(romaneio, empresa);
        F_Nota_Faturada->ShowForm();
        return *F_Nota_Faturada;
    }
    // Moves to a note as a click on its row does (Ctrl adds it to the selection).
    void Clica(int chave, bool seleciona = true) {
        // Walks the query from its first row and counts, because the click needs a row index: a
        // note in the third place gives linha 2. Reaching the end means that the note is not in
        // the list.
        data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
        int linha = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha)
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() == chave) break;
        // This macro returns from the function it stands in, so Clica has to stay void, and a
        // failure here ends Clica but not its caller.
        ASSERT_FALSE(q.Eof()) << "nota " << chave;
        ui::testing::UserClickCell(*F_Nota_Faturada->DBGrid1->Core(), linha, 2,
                                   seleciona ? Qt::ControlModifier : Qt::NoModifier);
    }
    // Opens note `chave` of the list in the detail through "&Modifica" and runs `corpo` on the screen;
    // the changes are dropped on closing.
    void AbreNota(int romaneio, int empresa, int chave, const std::function<void(TF_Faturamento_Nota_Saida&)>& corpo) {
        TF_Nota_Faturada& lista = Lista(romaneio, empresa);
        Clica(chave, false);
        // The function runs only if the screen opens. Without this flag a test whose button did
        // nothing would pass with none of its checks made.
        bool abriu = false;
        // Registered before the click, because the click opens the screen modally and does not
        // come back until it has closed.
        dialogs.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
            abriu = true;
            corpo(static_cast<TF_Faturamento_Nota_Saida&>(f));
            // Takes the note's query out of edit state, so the next opening starts from the stored
            // row. A failed ASSERT in the test's function returns from that function alone, so
            // this still runs.
            detalhe::CancelaEdicao(&lista.Q_Nota_Fiscal);
            return ui::mrCancel;
        });
        ui::testing::UserClick(*lista.b_modifica);
        EXPECT_TRUE(abriu);
        // Closed so that the next Lista shows it anew, for the loading list chosen by then.
        lista.Close();
    }
    int NotaAtual() { return F_Nota_Faturada->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger(); }
    QString ValorTexto(const QString& sql) { return Valor(sql).toString(); }

    // Null until Faturamento runs; Lista uses that to decide whether to build the screen.
    TF_Faturamento* faturamento = nullptr;
};
