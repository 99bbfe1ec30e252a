// Stand-alone notes: the number, species and series a category gives a new note, and the checks and
// derived values of a save.

#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

#include <QProcess>
#include <QTemporaryDir>

#include "sales/invoicing/tests/OutroProgramaTeste.h"

namespace {

// ---- Numbering when the category is entered ------------------------------------------------------------

struct CasoNumeracao {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* nome;
    std::vector<const char*> preparo;  // statements run before the screen opens
    const char* categoria;
    const char* especie;               // expected after leaving the category edit
    const char* serie;
    const char* numero;                // "KEY": the note's own key
    // When set, the expected species, series and number are not looked at.
    const char* mensagem = nullptr;    // an error instead
};

// GoogleTest finds this overload through the type's namespace and uses it to show a failing case
// by name instead of dumping its bytes.
void PrintTo(const CasoNumeracao& c, std::ostream* os) {
    *os << c.nome;
}

class NotaAvulsaNumeracao : public NotaAvulsaTeste, public ::testing::WithParamInterface<CasoNumeracao> {};

// Enters a category on a new note, reads what the screen proposes and discards the note. Numbering
// therefore has to happen on leaving the category edit, not on saving.
TEST_P(NotaAvulsaNumeracao, LeavingTheCategoryOfANewNoteNumbersIt) {
    const CasoNumeracao& c = GetParam();
    // Four categories that each lead to a different source of species and series: their own fixed
    // series, the rural producer's parameters, the electronic service note's parameters, and the
    // category's own species and series without fiscal value.
    Categoria(11, "SERIE PROPRIA", "UTILIZA_SERIE_ESPECIFICA = 1, SERIE_ESPECIFICA = '7', ESPECIE_ESPECIFICA = 'NFe'");
    Categoria(12, "PRODUTOR RURAL", "NFE_PRODUTOR_RURAL = 1");
    Categoria(13, "SERVICO", "NOTA_SERVICO_ELETRONICA = 1");
    Categoria(14, "SEM VALOR FISCAL", "GERA_DOC_SEM_VALIDADE_FISCAL = 1, ESPECIE = 'ND', SERIE = 'U'");
    // These counters hold the last number used, so the proposals are one higher: 42 for NS, 10 for
    // NSP and 6 for NFS.
    Sql("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'NS', 41)");
    Sql("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'NSP', 9)");
    Sql("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'NFS', 5)");
    // The case's statements come after the common rows and before the screen opens, so they can
    // change the parameters that the screen works with.
    for (const char* s : c.preparo) Sql(QString::fromUtf8(s));
    TF_Nota_Avulsa& t = Tela();
    QString especie, serie, numero, chave;
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        Digita(*d.DBE_Categoria, QString::fromLatin1(c.categoria));
        // Moving to the client edit leaves the category, and that is what numbers the note.
        Sai(*d.DBE_Codigo_Cliente);
        // Copied while the dialog is open, because the new note is discarded when it closes.
        especie = d.DBE_Especie->Text();
        serie = d.DBE_Serie->Text();
        numero = d.DBE_Nota_Saida->Text();
        // The new note already has its key at this point, which the case that numbers by key
        // compares with.
        chave = t.Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsString();
        return Descarta();
    });
    ui::testing::UserClick(*t.B_Novo);
    if (c.mensagem) {
        // The lists are compared whole, so the error must appear once, before the closing
        // question, with nothing else shown.
        ASSERT_EQ(dialogs.Texts(), (QStringList{QString::fromUtf8(c.mensagem), kPerguntaAoFechar}));
        EXPECT_EQ(Chamada(c.mensagem).type, ui::mtError);
        return;
    }
    EXPECT_EQ(dialogs.Texts(), QStringList{kPerguntaAoFechar});
    EXPECT_EQ(especie, QString::fromLatin1(c.especie));
    EXPECT_EQ(serie, QString::fromLatin1(c.serie));
    EXPECT_EQ(numero, QLatin1String(c.numero) == QLatin1String("KEY") ? chave : QString::fromLatin1(c.numero));
    // ORIGEM 'M' marks a note made on this screen. The notes the cases insert have other origins
    // and are not counted.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M'"), 0);
}

const char* const kNFeHomologacao = "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 2";
// Controlled numbering continues from the highest number of the species and series, and incoming
// notes of origin 'F' count too: 50 leads to 51, even though the species was stored as 'nfx'. An
// incoming note of origin 'X' does not count, so that case starts at 1.
const char* const kControlada = "UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1";
const char* const kNotaNF1 =
    "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, ORIGEM) "
    "VALUES (1, 1, %1, 'NF', '1', 'A')";

// Puts the number in place of the %1 in the statement.
std::string ComNumero(const char* modelo, int numero) {
    return QString::fromLatin1(modelo).arg(numero).toStdString();
}

// Kept alive for the cases' pointers.
const std::string kNota999999 = ComNumero(kNotaNF1, 999999);
// One more than this is 2000000, a whole million, which the numbering skips in favour of 2000001.
// In the same way 999999 is followed by 1000001.
const std::string kNota1999999 = ComNumero(kNotaNF1, 1999999);
// One more than this is 1200000, which is no whole million and is therefore kept.
const std::string kNota1199999 = ComNumero(kNotaNF1, 1199999);

// The category's own series 7 draws on the NS counter even without NF-e switched on. Without
// counter or control, the highest NF of the same series decides: 300 gives 301, the 900 of series
// 2 does not count, and the incoming 250 is lower. A missing series in the parameters stops the
// numbering with a message that names the company.
INSTANTIATE_TEST_SUITE_P(
    Casos, NotaAvulsaNumeracao,
    ::testing::Values(
        CasoNumeracao{"serie_propria_da_categoria", {}, "11", "NFe", "7", "42"},
        CasoNumeracao{"nfe_tipo_NS", {kNFeHomologacao}, "10", "NF", "1", "42"},
        CasoNumeracao{"produtor_rural_NSP",
                      {kNFeHomologacao, "UPDATE VELDA_VEN.PARAMETROS SET ESPECIE_NFE_SAI_PRODUTOR_RURAL = 'NFe', "
                                        "SERIE_NFE_SAI_PRODUTOR_RURAL = '920'"},
                      "12", "NFe", "920", "10"},
        CasoNumeracao{"servico_NFS_serie_nfse",
                      {kNFeHomologacao, "UPDATE VELDA_VEN.PARAMETROS SET ESPECIE_NFSE = 'NFSe', SERIE_NFSE = 'S1'"},
                      "13", "NFSe", "S1", "6"},
        CasoNumeracao{"metodo_a_pela_chave", {"UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_A'"}, "10",
                      "NF", "1", "KEY"},
        CasoNumeracao{"controlada_depois_de_999999", {kControlada, kNota999999.c_str()}, "10", "NF", "1", "1000001"},
        CasoNumeracao{"controlada_2000000_vira_2000001", {kControlada, kNota1999999.c_str()}, "10", "NF", "1", "2000001"},
        CasoNumeracao{"controlada_1200000_fica", {kControlada, kNota1199999.c_str()}, "10", "NF", "1", "1200000"},
        CasoNumeracao{"controlada_primeira_da_especie_e_serie",
                      {kControlada, "UPDATE VELDA_VEN.PARAMETROS SET ESPECIE = 'NFX', SERIE = '9'",
                       "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                       "ESPECIE, SERIE, ORIGEM) VALUES (1, 1, 50, 'NFX', '9', 'X')"},
                      "10", "NFX", "9", "1"},
        CasoNumeracao{"controlada_conta_entrada_propria",
                      {kControlada, "UPDATE VELDA_VEN.PARAMETROS SET ESPECIE = 'NFX', SERIE = '9'",
                       "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                       "ESPECIE, SERIE, ORIGEM) VALUES (1, 1, 50, 'nfx', '9', 'F')"},
                      "10", "NFX", "9", "51"},
        CasoNumeracao{"sem_validade_fiscal_pela_categoria",
                      {"INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, "
                       "SERIE, ORIGEM) VALUES (1, 1, 30, 'ND', 'U', 'A')"},
                      "14", "ND", "U", "31"},
        CasoNumeracao{"maior_NF_da_serie_ou_entrada_propria",
                      {"INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, "
                       "SERIE, ORIGEM) VALUES (1, 1, 300, 'NF', '1', 'A')",
                       "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, "
                       "SERIE, ORIGEM) VALUES (2, 1, 900, 'NF', '2', 'A')",
                       "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                       "ESPECIE, SERIE, ORIGEM) VALUES (1, 1, 250, 'XX', '5', 'D')"},
                      "10", "NF", "1", "301"},
        CasoNumeracao{"sem_serie_nos_parametros",
                      {"UPDATE VELDA_VEN.PARAMETROS SET SERIE = NULL"},
                      "10", "", "", "",
                      "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a "
                      "empresa 1."}),
    [](const ::testing::TestParamInfo<CasoNumeracao>& i) { return std::string(i.param.nome); });

// ---- Checks before posting ----------------------------------------------------------------------------------

// What the user does on a new note before "&Grava", after typing category 10 and client 1001.
struct CasoGravacao {
    // Used as the test's name as well, with the same limits on its characters.
    const char* nome;
    std::vector<const char*> preparo;
    // Runs after the usual category and client are typed, so it can overwrite either of them. It
    // receives the fixture and the open dialog.
    std::function<void(NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe&)> acao;
    const char* mensagem;  // nullptr: the note is saved
    ui::TMsgDlgType tipo = ui::mtError;
    // Compared only when given; otherwise the caption is left unchecked.
    const char* legenda = nullptr;
};

void PrintTo(const CasoGravacao& c, std::ostream* os) {
    *os << c.nome;
}

class NotaAvulsaGravacao : public NotaAvulsaTeste, public ::testing::WithParamInterface<CasoGravacao> {};

// Types a valid note, lets the case spoil or change it, and saves. A refused save must show the
// case's message alone, keep the note in insert and store nothing. An accepted one must show no
// message and store one note.
TEST_P(NotaAvulsaGravacao, SavingANewNoteChecksItInOrder) {
    const CasoGravacao& c = GetParam();
    Categoria(12, "PRODUTOR RURAL", "NFE_PRODUTOR_RURAL = 1");
    // SUB_OPERACAO 'EXP' is what makes the category an export and the port of embarkation
    // mandatory.
    Categoria(15, "EXPORTACAO", "SUB_OPERACAO = 'EXP'");
    Categoria(16, "TRANSFERENCIA ICMS", "NOTA_TRANSFERENCIA_ICMS = 1");
    Categoria(17, "SEM NOTA AVULSA", "PERMITE_NOTA_AVULSA = 0");
    for (const char* s : c.preparo) Sql(QString::fromUtf8(s));
    TF_Nota_Avulsa& t = Tela();
    bool emEdicao = false;
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        Digita(*d.DBE_Categoria, "10");
        Digita(*d.DBE_Codigo_Cliente, "1001");
        // Placed between the default entries and the save, so a case that changes nothing still
        // saves a complete note.
        c.acao(*this, d);
        ui::testing::UserClick(*d.B_Grava);
        // Taken straight after the save, before the closing question discards the note and changes
        // the state.
        emEdicao = t.Q_Nota_Saida.State() == data::dsInsert;
        // A refused note is still being inserted and has to be discarded before the dialog can
        // close; a saved one closes with OK.
        return c.mensagem ? Descarta() : ui::mrOk;
    });
    ui::testing::UserClick(*t.B_Novo);
    if (!c.mensagem) {
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M'"), 1);
        return;
    }
    // Comparing the whole list proves that the save stops at the first failed check and does not
    // go on to report others.
    ASSERT_EQ(dialogs.Texts(), (QStringList{QString::fromUtf8(c.mensagem), kPerguntaAoFechar}));
    EXPECT_EQ(Chamada(c.mensagem).type, c.tipo);
    if (c.legenda) {
        EXPECT_EQ(Chamada(c.mensagem).caption, QString::fromUtf8(c.legenda));
    }
    // After a refusal the user must still be able to correct the note, so it has to remain in
    // insert.
    EXPECT_TRUE(emEdicao);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M'"), 0);
}

// For cases whose whole setup is in the database: the note is saved as first typed.
void Nada(NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe&) {}
// A rural producer's note with the series typed.
std::function<void(NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe&)> SerieRural(const char* serie) {
    // The pointer is captured by value and read later, so the argument has to be a string that
    // lives as long as the tests; the callers pass literals.
    return [serie](NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe& d) {
        // The category comes first because leaving it proposes a series, which would otherwise
        // replace the typed one. The client comes last so that the series edit has been left
        // before the save.
        Digita(*d.DBE_Categoria, "12");
        Digita(*d.DBE_Serie, QString::fromLatin1(serie));
        Digita(*d.DBE_Codigo_Cliente, "1001");
    };
}
// The cases stand on both sides of each limit: 919 and 970 are refused, 920 and 969 are accepted,
// so both ends belong to the range.
const char* const kSerieRural =
    "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
    "Parametros Comerciais, aba Faturamento!";

// With PERMISSAO_EMPRESA = 1 a category is open only to the companies listed for it: a list with
// company 2 refuses the note, one with company 1 accepts it. For a blocked client the latest
// history row decides. Where block and release carry the same day, the release with the higher key
// wins. Marking the note as printed by hand does not get round the block.
INSTANTIATE_TEST_SUITE_P(
    Casos, NotaAvulsaGravacao,
    ::testing::Values(
        CasoGravacao{"sem_data_de_emissao", {},
                     [](NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Data_Emissao, ""); },
                     "É necessário informar a Data de Emissão da Nota! Por favor, verifique!"},
        CasoGravacao{"serie_rural_919", {}, SerieRural("919"), kSerieRural},
        CasoGravacao{"serie_rural_970", {}, SerieRural("970"), kSerieRural},
        CasoGravacao{"serie_rural_920", {}, SerieRural("920"), nullptr},
        CasoGravacao{"serie_rural_969", {}, SerieRural("969"), nullptr},
        CasoGravacao{"categoria_zero",
                     {},
                     [](NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe& d) {
                         // The client is typed again after the category so that the category edit
                         // has been left before the save.
                         Digita(*d.DBE_Categoria, "0");
                         Digita(*d.DBE_Codigo_Cliente, "1001");
                     },
                     "Categoria não encontrada ou não permitida para a Empresa da Nota!"},
        CasoGravacao{"categoria_sem_nota_avulsa",
                     {},
                     [](NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe& d) {
                         Digita(*d.DBE_Categoria, "17");
                         Digita(*d.DBE_Codigo_Cliente, "1001");
                     },
                     "Categoria informada não permite fazer nota avulsa."},
        CasoGravacao{"categoria_de_outra_empresa",
                     {"UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10",
                      "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) "
                      "VALUES (10, 2)"},
                     Nada, "Categoria não encontrada ou não permitida para a Empresa da Nota!"},
        CasoGravacao{"categoria_da_empresa", 
                     {"UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10",
                      "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) "
                      "VALUES (10, 1)"},
                     Nada, nullptr},
        CasoGravacao{"cliente_bloqueado",
                     {"INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                      "VALUES (1, 1001, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')"},
                     Nada, "Não é possível realizar esta operação com um cliente bloqueado.", ui::mtError,
                     "Cliente bloqueado"},
        CasoGravacao{"cliente_desbloqueado_depois",
                     {"INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                      "VALUES (1, 1001, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')",
                      "INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                      "VALUES (2, 1001, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'D')"},
                     Nada, nullptr},
        CasoGravacao{"exportacao_sem_porto",
                     {},
                     [](NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe& d) {
                         // The port is left empty on purpose; the export category alone turns that
                         // into an error.
                         Digita(*d.DBE_Categoria, "15");
                         Digita(*d.DBE_Codigo_Cliente, "1001");
                     },
                     "Categoria informada define que se trata de uma nota de Exportação, portanto é obrigatório "
                     "informar o Porto Embarque da aba transportes! Por favor verifique!"},
        CasoGravacao{"pedido_inexistente",
                     {},
                     [](NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Numero_Pedido, "999"); },
                     "Pedido inexistente!"},
        CasoGravacao{"cliente_inativo",
                     {},
                     [](NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Codigo_Cliente, "1002"); },
                     "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        CasoGravacao{"nota_manual_e_depois_cliente_bloqueado",
                     {"INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                      "VALUES (1, 1001, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')"},
                     [](NotaAvulsaTeste&, TF_Nota_Avulsa_Detalhe& d) { ui::testing::UserClick(*d.DBCB_Nota_Manual); },
                     "Não é possível realizar esta operação com um cliente bloqueado.", ui::mtError, "Cliente bloqueado"}),
    [](const ::testing::TestParamInfo<CasoGravacao>& i) { return std::string(i.param.nome); });

// ---- Values a save derives -----------------------------------------------------------------------------------

class NotaAvulsaGravada : public NotaAvulsaTeste {
  protected:
    // Saves a new note of the category and client, after acao; returns the stored column values.
    QString Grava(const QString& categoria, const QString& colunas,
                  const std::function<void(TF_Nota_Avulsa_Detalhe&)>& acao = {}) {
        // Expects the save to pass without any message. The final query selects by origin alone,
        // so there must be no other note of origin 'M'; callers that save twice empty the table in
        // between.
        TF_Nota_Avulsa& t = Tela();
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            Digita(*d.DBE_Categoria, categoria);
            Digita(*d.DBE_Codigo_Cliente, "1001");
            // The default is an empty function, and calling one would throw, so it is tested
            // first.
            if (acao) acao(d);
            // Taken before the save, while the typed note is still on the screen. Each call writes
            // the same file name, so the last picture is the one that remains.
            SalvaPng(d, "TF_Nota_Avulsa_Detalhe.png");
            ui::testing::UserClick(*d.B_Grava);
            return ui::mrOk;
        });
        ui::testing::UserClick(*t.B_Novo);
        // A message here means that a check refused the note, and its text is printed to show
        // which one.
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        return Texto(QStringLiteral("SELECT %1 FROM VELDA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M'").arg(colunas));
    }
};

// Category 10 sets neither flag and gives 1, a transfer of ICMS gives 3 and a complement gives 2.
TEST_F(NotaAvulsaGravada, PurposeOfIssueFollowsTheCategory) {
    Categoria(16, "TRANSFERENCIA ICMS", "NOTA_TRANSFERENCIA_ICMS = 1");
    Categoria(18, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
    struct Caso {
        const char* categoria;
        const char* finalidade;
    };
    for (const Caso& c : {Caso{"10", "1"}, Caso{"16", "3"}, Caso{"18", "2"}}) {
        // Leaves the note about to be saved as the only one of origin 'M', which the query in
        // Grava depends on.
        Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA");
        conexao->commit();
        // The key is written straight into the dataset of the global form, and only when the panel
        // for the referenced note is visible, that is, when the category asks for one.
        const QString valor = Grava(QString::fromLatin1(c.categoria), "FINALIDADE_EMISSAO", [](TF_Nota_Avulsa_Detalhe& d) {
            // The referenced note's lookup fills its key; the user picked note 7001 there.
            if (d.Panel_NotaReferenciada->Visible())
                F_Nota_Avulsa->Q_Nota_Saida.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->SetAsInteger(7001);
        });
        EXPECT_EQ(valor, QString::fromLatin1(c.finalidade)) << c.categoria;
        // The screen is closed after each category, so the next save starts from a new one.
        if (tela) tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaAvulsaGravada, ANewNoteGetsItsDefaultsAndANotePrintedByHandIsStoredIssued) {
    // NVL turns an empty SITUACAO into a dash, so that its absence shows up in the joined text.
    // Only the category and the client were typed; the other values are the note's defaults.
    EXPECT_EQ(Grava("10", "ORIGEM || '/' || CODIGO_EMPRESA || '/' || TIPO_FRETE || '/' || CODIGO_INDICE || '/' || "
                          "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || '/' || NVL(SITUACAO, '-') || '/' || NOTA_MANUAL"),
              "M/1/C/1/02/03/2026/-/0");
    tela->Free();
    tela = nullptr;
    // Without this the second query would find two notes of origin 'M'.
    Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA");
    // The box "Nota Impressa Manualmente" is offered under calculation method A only.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_A'");
    conexao->commit();
    // Ticking the box stores the flag as 1 and SITUACAO as 'I', where the first note had none.
    EXPECT_EQ(Grava("10", "SITUACAO || '/' || NOTA_MANUAL",
                    [](TF_Nota_Avulsa_Detalhe& d) { ui::testing::UserClick(*d.DBCB_Nota_Manual); }),
              "I/1");
}

// ---- Titles of a note whose total changes ---------------------------------------------------------------------

class NotaAvulsaTitulos : public NotaAvulsaTeste {
  protected:
    // Gives note 1, number 101, two titles of 50. Each title has a link to the note and one
    // instruction, so all the tables that a changed total clears hold two rows.
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        Nota(1, 101, "");
        for (int titulo : {501, 502}) {
            // The key appears twice in the statement, and a single arg call fills both places:
            // title 501 gets the number 101-501.
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                               "NUMERO_TITULO, VALOR, SEQUENCIAL_NOTA_SAIDA, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO, "
                               "CODIGO_EMPENHO) VALUES (%1, 1, '101-%1', 50, 1, TO_DATE('01/04/2026', 'DD/MM/YYYY'), 1, 1)")
                    .arg(titulo));
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 1)")
                    .arg(titulo));
            // ORIGEM 'A' marks an instruction of the system, which may be deleted along with its
            // title. Its key equals the title's, so 502 names both in the later cases.
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                               "ORIGEM) VALUES (%1, %1, 'A')")
                    .arg(titulo));
        }
        // Committed so that the rollback of a refused save cannot take the titles with it.
        conexao->commit();
    }
    // Changes note 1 as the user does and saves it; the messages shown.
    QStringList Altera(const std::function<void(TF_Nota_Avulsa_Detalhe&)>& acao) {
        TF_Nota_Avulsa& t = Tela();
        // Note 1 has to be the current row before the change button is clicked.
        Clica(1);
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            acao(d);
            ui::testing::UserClick(*d.B_Grava);
            // A save that went through leaves the dataset browsing and closes with OK. A refused
            // one is still in edit and is discarded, which adds the closing question to the
            // messages returned.
            return t.Q_Nota_Saida.State() == data::dsBrowse ? ui::mrOk : Descarta();
        });
        ui::testing::UserClick(*t.B_Altera);
        return dialogs.Texts();
    }
    // Counts the rows of the three tables in the order titles, links, instructions, so one
    // comparison shows a partial deletion such as 0/2/2.
    QString Restantes() {
        return Texto("SELECT (SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER) || '/' || "
                     "(SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER) || '/' || "
                     "(SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO) FROM DUAL");
    }
};

// The total goes from 100 to 150, so the titles made for the old total no longer fit and are
// removed without a question.
TEST_F(NotaAvulsaTitulos, AChangedTotalDeletesTheTitlesTheirLinksAndTheirSystemInstructions) {
    EXPECT_TRUE(Altera([](TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Valor_Total, "150"); }).isEmpty());
    EXPECT_EQ(Restantes(), "0/0/0");
    EXPECT_EQ(Texto("SELECT VALOR_TOTAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), "150");
}

// The counterpart of the test above: a save that leaves the total alone must not touch the titles.
TEST_F(NotaAvulsaTitulos, ChangingOnlyTheObservationsKeepsTheTitles) {
    EXPECT_TRUE(Altera([](TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBM_Observacoes_Corpo, "ENTREGA NO PORTAO 2"); }).isEmpty());
    EXPECT_EQ(Restantes(), "2/2/2");
    EXPECT_EQ(Texto("SELECT OBSERVACOES_CORPO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"),
              "ENTREGA NO PORTAO 2");
}

// In both cases only 502 stands in the way, yet 501 must survive as well and the total must stay
// at 100: the change is made as a whole or not at all.
TEST_F(NotaAvulsaTitulos, ASettledTitleOrATypedInstructionKeepsTheTotalAndEveryTitle) {
    struct Caso {
        const char* preparo;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{"UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('01/03/2026', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 502",
               "A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados para esta Nota"},
          Caso{"UPDATE VELDA_FIN.INSTRUCAO_TITULO SET ORIGEM = 'M' WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 502",
               "A Atualização do valor do Titulo não será permitida, pois existem instruções cadastras para este Título"}}) {
        // Undoes the obstacle of the case before. Otherwise the second case would still meet the
        // settled title and get the first message.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
        Sql("UPDATE VELDA_FIN.INSTRUCAO_TITULO SET ORIGEM = 'A'");
        Sql(QString::fromUtf8(c.preparo));
        // Altera returns the messages gathered so far, so those of the previous case have to go
        // first.
        dialogs.ClearCalls();
        // The error dialog shows an exception's text with its closing period.
        EXPECT_EQ(Altera([](TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Valor_Total, "150"); }),
                  (QStringList{QString::fromUtf8(c.mensagem) + QLatin1Char('.'), kPerguntaAoFechar}));
        EXPECT_EQ(Restantes(), "2/2/2");
        EXPECT_EQ(Texto("SELECT VALOR_TOTAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), "100");
        tela->Free();
        tela = nullptr;
    }
}

// The typed 999 is dropped without a message and the note keeps its 101.
TEST_F(NotaAvulsaTitulos, ANumberTypedOnAnExistingNoteGivesWayToTheStoredOne) {
    EXPECT_TRUE(Altera([](TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Nota_Saida, "999"); }).isEmpty());
    EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), "101");
}

// ---- A proposed number and another clerk's notes ------------------------------------------------------------

#ifdef CORVANA_HOSTDB_SQL
// The screen on an installation file, beside which another clerk's program runs.
class NotaAvulsaAoLadoDeOutroPrograma : public NotaAvulsaTeste {
  protected:
    // The connection is replaced in the constructor because GoogleTest runs it before SetUp, so
    // the tables are prepared in the file. A file is needed because the other clerk is a separate
    // process, which could not reach a database held in this one's memory.
    NotaAvulsaAoLadoDeOutroPrograma() {
        conexao = hostdb::Connection::open(pasta.filePath(QStringLiteral("notas.db")), false);
        Data_Base().SetHandle(conexao);
    }
    void TearDown() override {
        NotaAvulsaTeste::TearDown();
        // Data_Base is shared beyond this fixture and must not keep the connection to a file in a
        // folder about to be removed. The base clean-up goes first, while the handle is still set.
        Data_Base().SetHandle(nullptr);
    }
    // Another clerk's program's script: a note of company 1 numbered `numero` (a number or an expression),
    // committed.
    QString InsereNota(int chave, const QString& numero, const char* especie, const char* serie) {
        // INSERT with SELECT lets the number be a subquery as well as a constant. The last arg
        // call fills its three places in one pass, so a percent sign inside the number expression
        // would not be taken for a place to fill.
        return QStringLiteral(
                   "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, "
                   "ORIGEM)\n SELECT %1, 1, %2, '%3', '%4', 'A' FROM DUAL;\nCOMMIT;\n")
            .arg(chave)
            .arg(numero, QLatin1String(especie), QLatin1String(serie));
    }
    // Holds the database file; the folder and its contents are deleted together with the fixture.
    QTemporaryDir pasta;
};

struct CasoProposta {
    const char* nome;
    std::vector<const char*> preparo;
    const char* categoria;
    const char* serieDigitada;  // typed over the proposed series and left, or nullptr
    const char* especie;        // of the numbers drawn
    const char* serie;
    // The other expected numbers follow from this one. With 301 proposed, the other clerk's first
    // note takes 301, the save gets 302 and the note that waits gets 303.
    int proposto;               // the number the screen proposes
};

// A new note is proposed the highest number + 1; meanwhile another clerk's program stores a note with
// that number, so the save takes the next. A third note stored while the save runs waits for the save's
// commit and takes the number after it: no number is held by two notes. A typed number is kept.
TEST_F(NotaAvulsaAoLadoDeOutroPrograma, ASavedProposedNumberIsReadAgainUnderTheWriteLock) {
    Categoria(14, "SEM VALOR FISCAL", "GERA_DOC_SEM_VALIDADE_FISCAL = 1, ESPECIE = 'ND', SERIE = 'U'");
    // The species and series of a controlled numbering are typed on a note transmitted outside the system.
    Categoria(15, "FORA DO SISTEMA", "NFE_TRANSMITIDA_FORA_SISTEMA = 1");
    // Highest number 300 in series 1, so 301 is proposed. The typed-series case adds a 500 in
    // series 2, and its proposal moves to 501.
    const char* kNF300 = "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, "
                         "SERIE, ORIGEM) VALUES (1, 1, 300, 'NF', '1', 'A')";
    const CasoProposta casos[] = {
        {"maior_NF_da_serie", {kNF300}, "10", nullptr, "NF", "1", 301},
        {"controlada", {kNF300, "UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1"}, "10", nullptr, "NF", "1", 301},
        {"sem_validade_fiscal",
         {"INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, ORIGEM) "
          "VALUES (1, 1, 30, 'ND', 'U', 'A')"},
         "14", nullptr, "ND", "U", 31},
        {"serie_digitada",
         {kNF300, "UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1",
          "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, ORIGEM) "
          "VALUES (2, 1, 500, 'NF', '2', 'A')"},
         "15", "2", "NF", "2", 501},
    };
    for (const CasoProposta& c : casos) {
        // Adds the case's name to failures, which the shared loop would otherwise not tell apart.
        SCOPED_TRACE(c.nome);
        // The screen of the previous case is closed before its notes are deleted and the
        // parameters changed.
        if (tela) tela->Free();
        tela = nullptr;
        Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0");
        for (const char* s : c.preparo) Sql(QString::fromUtf8(s));
        TF_Nota_Avulsa& t = Tela();
        QString proposto, doOutro, durante;
        // Also serves as a flag: once it is set, the listener starts no second program.
        std::unique_ptr<QProcess> outro;
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            Digita(*d.DBE_Categoria, QString::fromLatin1(c.categoria));
            Digita(*d.DBE_Codigo_Cliente, "1001");
            if (c.serieDigitada) {
                Digita(*d.DBE_Serie, QString::fromLatin1(c.serieDigitada));
                // Leaving the series edit makes the screen propose a number again, now for the
                // typed series.
                Sai(*d.DBE_Codigo_Cliente);
            }
            proposto = d.DBE_Nota_Saida->Text();
            // The other clerk's note takes the proposed number before this save.
            auto antes = outro_programa::Inicia(QStringLiteral(CORVANA_HOSTDB_SQL), conexao->path(),
                                                InsereNota(9001, QString::number(c.proposto), c.especie, c.serie));
            // Waits for the other program to end, so its commit is complete before this save
            // begins and the proposed number is surely taken.
            doOutro = outro_programa::Termina(*antes, QString());
            // The save reads the highest number again on this connection, and the listener starts
            // the competing program at that moment. The other program's own MAX query runs in
            // another process and is not heard here.
            const int ouvinte = conexao->addStatementListener([&](const QString& sql) {
                // Reacts to the first such statement only; further reads of the highest number
                // during the save are ignored.
                if (outro || !sql.contains(QLatin1String("MAX(NOTA_SAIDA)"))) return;
                // The number is a subquery, worked out when the insert itself runs. After waiting
                // for the lock it therefore sees the number this save has committed.
                outro = outro_programa::Inicia(QStringLiteral(CORVANA_HOSTDB_SQL), conexao->path(),
                                               InsereNota(9002, QStringLiteral("(SELECT MAX(NOTA_SAIDA) + 1 FROM "
                                                                               "VELDA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 "
                                                                               "AND ESPECIE = '%1' AND SERIE = '%2')")
                                                                  .arg(QLatin1String(c.especie), QLatin1String(c.serie)),
                                                          c.especie, c.serie));
                // Returns as soon as the other program is waiting. Waiting for its end here would
                // hang: it needs the lock that this save holds, and the save cannot go on until
                // the listener returns.
                durante = outro_programa::AteEsperarOuTerminar(*outro);
            });
            ui::testing::UserClick(*d.B_Grava);
            // The listener refers to variables of this round, while the connection lives on after
            // them, so it is removed before they go.
            conexao->removeStatementListener(ouvinte);
            return ui::mrOk;
        });
        ui::testing::UserClick(*t.B_Novo);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        EXPECT_EQ(proposto, QString::number(c.proposto));
        // Oracle error texts begin with ORA-, so their absence shows that the other program's
        // insert succeeded.
        EXPECT_FALSE(doOutro.contains(QLatin1String("ORA-"))) << doOutro.toStdString();
        // Stops the test if the save never read the highest number again, since the next lines use
        // the program that this read starts.
        ASSERT_TRUE(outro);
        // Proves that the lock was held when the number was read. Had the other program finished
        // without waiting, the right final numbers could be mere luck of timing.
        EXPECT_TRUE(durante.contains(outro_programa::kEsperando)) << durante.toStdString();
        // Only now, with the save committed and the lock released, can the other program finish.
        // The output read so far is passed in so that none of it is lost.
        durante = outro_programa::Termina(*outro, durante);
        EXPECT_FALSE(durante.contains(QLatin1String("ORA-"))) << durante.toStdString();
        // A transaction left open would go on holding the lock against other programs.
        EXPECT_FALSE(conexao->inTransaction());
        const QString sql = QStringLiteral("SELECT NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1");
        EXPECT_EQ(Texto(sql.arg(9001)), QString::number(c.proposto));
        EXPECT_EQ(Texto(QStringLiteral("SELECT NOTA_SAIDA || '/' || ESPECIE || '/' || SERIE FROM VELDA_MAT.NOTA_SAIDA "
                                       "WHERE ORIGEM = 'M'")),
                  QStringLiteral("%1/%2/%3").arg(c.proposto + 1).arg(QLatin1String(c.especie), QLatin1String(c.serie)));
        // The note that waited follows the saved one, so all three numbers are different and leave
        // no gap.
        EXPECT_EQ(Texto(sql.arg(9002)), QString::number(c.proposto + 2));
    }
    // A number the clerk typed is saved as typed, though another note holds it.
    if (tela) tela->Free();
    // Starts again from the single note 300, whose number the clerk is about to type.
    tela = nullptr;
    Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0");
    Sql(QString::fromLatin1(kNF300));
    TF_Nota_Avulsa& t = Tela();
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        Digita(*d.DBE_Categoria, "10");
        Digita(*d.DBE_Codigo_Cliente, "1001");
        // Typed last, because entering the category proposes 301 and would replace it. The save
        // must tell a typed number from a proposed one and leave this one alone.
        Digita(*d.DBE_Nota_Saida, "300");
        ui::testing::UserClick(*d.B_Grava);
        return ui::mrOk;
    });
    ui::testing::UserClick(*t.B_Novo);
    // The repeated number is accepted without a message.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M'"), "300");
}
#endif

}  // namespace
