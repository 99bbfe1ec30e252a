// The component back end's result of one note from the authority's reply: the parts cut from the access
// key, the EPEC flag, the code's letter and description, the contingency overrides of each emission
// form and the errors of a reply that cannot be taken apart; and the stores of the batch road.

#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EdocTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/hostdb/routines/PackageState.h"

namespace {

// Counting from 0, the parts the tests expect are the model at 20 ("55"), the series at 22
// ("001"), the number at 25 ("000001234"), the emission form at 34 ("1") and the check digit at 43
// ("5"). Changing a digit here changes those expectations too.
const QString kChave = QStringLiteral("35240112345678000190550010000012341000012345");

// The key with "4" (EPEC) as its emission form.
QString ChaveEPEC() {
    QString c = kChave;
    // Index 34 is the 35th character. The last digit stays "5", so this key suits only calls that
    // read it by position.
    c[34] = QLatin1Char('4');
    return c;
}

// The authority's code and reason go in as situacao and descricaoSituacao. In the result those two
// fields hold the letter and its description instead, and the code and reason move to
// codigoRetorno and descricaoRetorno.
TRetornoManager Entrada(const QString& chave, const QString& codigo, const QString& motivo) {
    TRetornoManager e;
    e.chaveAcesso = chave;
    e.situacao = codigo;
    e.descricaoSituacao = motivo;
    return e;
}

}  // namespace

// Builds a fresh form for each test with no printers installed and the host and temporary folders
// redirected. Tests call the form's methods directly, then inspect the result they filled or the
// row they stored.
class ResultadoNFeNativo : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        // The printer list is a static member shared by all forms, so it is saved here and
        // replaced before the form is constructed.
        impressoras_ = TF_eDoc_Nativo::ImpressorasInstaladas;
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList(); };
        tela = std::make_unique<TF_eDoc_Nativo>(nullptr);
    }
    void TearDown() override {
        // The form goes first, while the replaced printer list and the base fixture it was built
        // on still exist.
        tela.reset();
        TF_eDoc_Nativo::ImpressorasInstaladas = impressoras_;
        EdocTeste::TearDown();
    }
    // Constructed with the fixture, before SetUp, and destroyed after TearDown, so the redirected
    // folders cover the form's whole life. Keep it declared ahead of tela, which is then destroyed
    // first in any case.
    PastasTeste pastas;
    std::unique_ptr<TF_eDoc_Nativo> tela;

  private:
    std::function<QStringList()> impressoras_;
};

TEST_F(ResultadoNFeNativo, AnAuthorisedEntryGivesTheKeysPartsProtocolAndLetter) {
    TRetornoManager e = Entrada(kChave, "100", "Autorizado o uso da NF-e");
    e.protocolo = "135240000012345";
    // The cancellation fields are filled although the code is 100: they must be copied as they
    // come, without changing the letter "A".
    e.dataAutorizacao = "11/03/2024 10:15:00";
    e.protocoloCancelamento = "135240000099999";
    e.dataCancelamento = "12/03/2024 08:00:00";
    e.XML = QStringList{"<nfeProc>", "</nfeProc>"};
    TRetornoManager r;
    tela->montarRetornoSefaz(e, 77, r);
    EXPECT_EQ(r.id_documento, 77);
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_EQ(r.serie_documento, "001");
    EXPECT_EQ(r.numero_documento, "000001234");
    EXPECT_EQ(r.formaEmissao, "1");
    EXPECT_EQ(r.digitoChaveAcesso, "5");
    EXPECT_FALSE(r.EPEC);
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da NF-e");
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    EXPECT_EQ(r.protocolo, "135240000012345");
    EXPECT_EQ(r.dataAutorizacao, "11/03/2024 10:15:00");
    EXPECT_EQ(r.protocoloCancelamento, "135240000099999");
    EXPECT_EQ(r.dataCancelamento, "12/03/2024 08:00:00");
    // The XML lines are joined with CR LF between them and none after the last.
    EXPECT_EQ(r.xmlDestinatario, "<nfeProc>\r\n</nfeProc>");
}

// The letter of each kind of code and the EPEC flag: model 55 with " EPEC " in the reason or "4" as the
// key's emission form.
TEST_F(ResultadoNFeNativo, EachCodeGivesItsLetterAndTheEPECFlagFollowsKeyAndReason) {
    // Carries the emission form "4" but model 57. With " EPEC " in its reason as well, the last
    // row meets both EPEC conditions and is still false, which shows the model is required.
    QString outroModelo = ChaveEPEC();
    outroModelo.replace(20, 2, "57");
    // The letter follows the code alone: 100 gives "A", 101 and 135 "C", 105 "P", 110 "G", and the
    // other codes here "D". The two 124 rows share code and key, so only the blanks around "EPEC"
    // in the reason set their flags apart.
    struct Caso {
        QString chave, codigo, motivo, situacao;
        bool epec;
    } casos[] = {
        {kChave, "100", "Autorizado o uso da NF-e", "A", false},
        {kChave, "101", "Cancelamento de NF-e homologado", "C", false},
        {kChave, "135", "Evento registrado e vinculado a NF-e", "C", false},
        {kChave, "105", "Lote em processamento", "P", false},
        {kChave, "110", "Uso Denegado", "G", false},
        {kChave, "539", "Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso", "D", false},
        {kChave, "124", "EPEC recebido", "D", false},  // "EPEC" without a blank before it
        {kChave, "124", "Rejeicao: emitida em EPEC ha mais de 7 dias", "D", true},
        {ChaveEPEC(), "100", "Autorizado o uso da NF-e", "A", true},
        {outroModelo, "100", "Autorizado o uso da CT-e em EPEC ", "A", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.codigo + " " + c.motivo).toStdString());
        TRetornoManager r;
        tela->montarRetornoSefaz(Entrada(c.chave, c.codigo, c.motivo), 1, r);
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.EPEC, c.epec);
    }
}

// A status code that is not a number raises the document message; what was set stays in the result.
TEST_F(ResultadoNFeNativo, ANonNumericCodeRaisesAndKeepsTheFieldsSetSoFar) {
    // Declared outside the try so that the partly filled result can be read after the exception.
    TRetornoManager r;
    try {
        tela->montarRetornoSefaz(Entrada(kChave, "A", "Autorizado o uso da NF-e"), 9, r);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r"))
            << e.what();
    }
    // These checks pin the order of filling: id, key parts and code are set before the code is
    // converted to a number, and the letter only after it, hence still empty.
    EXPECT_EQ(r.id_documento, 9);
    EXPECT_EQ(r.numero_documento, "000001234");
    EXPECT_EQ(r.codigoRetorno, "A");
    EXPECT_TRUE(r.situacao.isEmpty());

    // The overriding step adds its own line before it.
    try {
        // Reuses the result left by the first failure. Both prefixes are expected in a row, the
        // outer one for the NFe and then the inner one for the document.
        tela->tratarContingenciaRetorno(9, Entrada(kChave, "A", "Autorizado"), "Normal", false, r);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            "Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r"
            "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r"))
            << e.what();
    }
    EXPECT_EQ(r.id_documento, 9);
}

// The contingency overrides of each form name, and the EPEC note refused with 468.
TEST_F(ResultadoNFeNativo, ContingencyFormsOverrideCodeLetterAndReason) {
    // The text is compared exactly, its spelling and leading "\r" included. It is appended to the
    // reason only when code 468 meets a key whose emission form is "4".
    const QString aguarde = QStringLiteral(
        "\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da "
        "NFe Novamente.");
    // The first strings are the input, with forma the emission form passed in; the second group is
    // the expected result. For example, code 136 with form EPEC and "124" and "RECEBIDO" in the
    // reason becomes 124 with letter "P". Without the 124 it stays 136 with "D". FS-DA looks for
    // 999 in the same way, while CONTINGENCIA gives 999 with no number in the reason, and Normal
    // overrides nothing.
    struct Caso {
        const char* nome;
        QString chave, codigo, motivo, forma;
        QString codigoFinal, situacao, descricaoSituacao, descricaoRetorno, formaEmissao;
    } casos[] = {
        {"EPEC received", kChave, "136", "Evento EPEC 124 RECEBIDO pelo Sistema", "EPEC", "124", "P",
         "Processamento", "NFe emitida em Contingência EPEC", "EPEC"},
        {"EPEC sent", kChave, "136", "124 - epec enviado", "EPEC", "124", "P", "Processamento",
         "NFe emitida em Contingência EPEC", "EPEC"},
        {"EPEC without 124", kChave, "136", "Evento EPEC RECEBIDO", "EPEC", "136", "D", "Digitação",
         "Evento EPEC RECEBIDO", ""},
        {"DPEC", kChave, "136", "DPEC 124 recebido", "DPEC", "124", "P", "Processamento",
         "NFe emitida em Contingência DPEC", "DPEC"},
        {"FS-DA", kChave, "136", "Registrada 999", "FS-DA", "999", "P", "Processamento",
         "NFe emitida em Contingência FS-DA", "FS-DA"},
        {"FS-DA without 999", kChave, "136", "Registrada", "FS-DA", "136", "D", "Digitação", "Registrada",
         ""},
        {"manifest", kChave, "136", "Registrada", "CONTINGENCIA", "999", "P", "Processamento",
         "MDFe emitido em Contingência", "CONTINGENCIA"},
        {"normal form", kChave, "136", "Evento EPEC 124 RECEBIDO", "Normal", "136", "D", "Digitação",
         "Evento EPEC 124 RECEBIDO", ""},
        {"EPEC key, 468", ChaveEPEC(), "468", "Rejeicao: NF-e com Evento EPEC nao compartilhado", "Normal",
         "468", "D", "Digitação", "Rejeicao: NF-e com Evento EPEC nao compartilhado" + aguarde, ""},
        {"normal key, 468", kChave, "468", "Rejeicao: Evento nao compartilhado", "Normal", "468", "D",
         "Digitação", "Rejeicao: Evento nao compartilhado", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRetornoManager r;
        // A leftover from an earlier result: the call must clear the whole structure before
        // filling it, or an old receipt would stay attached to this note.
        r.recibo = "resto de outro resultado";
        tela->tratarContingenciaRetorno(41, Entrada(c.chave, c.codigo, c.motivo), c.forma, false, r);
        EXPECT_EQ(r.id_documento, 41);
        EXPECT_TRUE(r.recibo.isEmpty());
        EXPECT_EQ(r.chaveAcesso, c.chave);
        EXPECT_EQ(r.codigoRetorno, c.codigoFinal);
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.descricaoSituacao, c.descricaoSituacao);
        EXPECT_EQ(r.descricaoRetorno, c.descricaoRetorno);
        // Filled only when an override applied; empty means the authority's own code was kept.
        EXPECT_EQ(r.descricaoFormaEmissao, c.formaEmissao);
    }
}

// ---------------------------------------------------------------- stores

// The authorised state is written only for the letter "A", committed at once; a database error names
// the write and keeps the note as it was.
TEST_F(ResultadoNFeNativo, TheAuthorisedStateIsWrittenOnlyForItsLetter) {
    Nota(5, "P", Chave());
    // The letter is "P", so the call must leave the row alone even with a valid protocol and date.
    tela->setarSituacaoNFeAutorizada("135240000012345", "11/03/2024 10:15:00", "P", 5);
    EXPECT_EQ(CampoNota(5, "SITUACAO").toString(), "P");

    tela->setarSituacaoNFeAutorizada("135240000012345", "11/03/2024 10:15:00", "A", 5);
    // Discards whatever is still uncommitted, so the values read next prove that the method
    // committed them itself.
    conexao->rollback();
    EXPECT_EQ(CampoNota(5, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(5, "NUMERO_PROTOCOLO").toString(), "135240000012345");
    // Day comes before month: "11/03/2024" is 11 March, not 3 November.
    EXPECT_EQ(CampoNota(5, "DATA_AUTORIZACAO").toDateTime(), QDateTime(QDate(2024, 3, 11), QTime(10, 15, 0)));

    // A note number of its own gives this second note a different key from note 5.
    Nota(6, "P", Chave("55", "1", "000000006"));
    try {
        tela->setarSituacaoNFeAutorizada("135240000012346", "data ilegível", "A", 6);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.startsWith("Problemas ao setar a NFe para Autorizada\r")) << e.what();
        // Longer than the fixed prefix, so the cause of the error must follow it.
        EXPECT_GT(texto.size(), QString("Problemas ao setar a NFe para Autorizada\r").size());
    }
    EXPECT_EQ(CampoNota(6, "SITUACAO").toString(), "P");
    // The protocol was valid, yet it must not be stored alone: state, protocol and date are
    // written together or not at all.
    EXPECT_TRUE(CampoNota(6, "NUMERO_PROTOCOLO").isNull());
}

TEST_F(ResultadoNFeNativo, TheReceiptIsStoredInsideTheReplicationBracketAndAnEmptyXmlKeepsTheStoredOne) {
    Nota(5, "P", Chave());
    // Emptied first so that the list holds just the calls made by this one store.
    conexao->packageState(hostdb::routines::kReplicationCalls) = QStringList();
    tela->gravarReciboNFe(5, "351000012345678");
    conexao->rollback();
    EXPECT_EQ(CampoNota(5, "NUMERO_RECIBO").toString(), "351000012345678");
    // Order matters: replication is bracketed by "ENABLE" before the write and "DISABLE" after it,
    // once each.
    EXPECT_EQ(conexao->packageState(hostdb::routines::kReplicationCalls).toStringList(),
              (QStringList{"ENABLE", "DISABLE"}));
    // Reset to an invalid value so that the recorded calls do not linger in the connection's
    // state.
    conexao->packageState(hostdb::routines::kReplicationCalls) = QVariant();

    // An empty list means there is no XML to store, so the text already in the column must
    // survive.
    tela->gravarXmlNFe(5, QStringList());
    EXPECT_EQ(CampoNota(5, "ARQUIVO_NFE").toString(), "XML ANTIGO");
    // Two lines and an accented letter, to check both the CR LF join and that the text comes back
    // from the column unchanged.
    tela->gravarXmlNFe(5, QStringList{"<nfeProc versao=\"4.00\">", "<NFe>São Paulo</NFe></nfeProc>"});
    // Committed at once: a rollback of the session keeps it.
    conexao->rollback();
    EXPECT_EQ(CampoNota(5, "ARQUIVO_NFE").toString(),
              "<nfeProc versao=\"4.00\">\r\n<NFe>São Paulo</NFe></nfeProc>");
}
