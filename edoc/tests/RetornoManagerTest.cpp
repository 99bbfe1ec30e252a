// The reply readers, the status-code map and the date converters.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "edoc/factory/U_RetornoManager.h"

// Feeds hand-written reply XML to the readers and compares the fields they leave in the record
// passed by reference, with smaller checks of the date converters, the status-code map and the two
// text extractors. The readers find their values by the element path, so nearly identical replies
// can fill different fields, or none. The early tests pin single rules, some of them by passing
// one record through several readers in a row. The table test at the end runs one reply per row on
// a fresh record and compares the filled fields as a map, so a value landing in the wrong listed
// field fails as surely as a missing one.
TEST(RetornoManager, ConverteDataHoraSefazKeepsDayMonthYearAndTime) {
    EXPECT_EQ(ConverteDataHoraSefaz("2025-03-04T10:11:12-03:00"), "04/03/2025 10:11:12");
    // The offset is appended as text and the clock time is not shifted: 10:11:12 with "-04:00"
    // stays 10:11:12. The reading direction above likewise drops "-03:00" without converting, and
    // an empty offset leaves no suffix.
    EXPECT_EQ(FormataDataHoraSefaz("-04:00", QDateTime(QDate(2025, 3, 4), QTime(10, 11, 12))), "2025-03-04T10:11:12-04:00");
    EXPECT_EQ(FormataDataHoraSefaz("", QDateTime(QDate(2025, 3, 4), QTime(10, 11, 12))), "2025-03-04T10:11:12");
}

TEST(RetornoManager, SituacaoPorCodigoRetornoTable) {
    // Several codes share one letter, so the map cannot be turned back into a code: 3, 101, 135
    // and 151 give "C". The small codes 1, 2 and 3 are accepted beside the three-digit ones, and 0
    // gives "D", the same letter as 539.
    const std::pair<int, const char*> casos[] = {{1, "A"},   {100, "A"}, {2, "D"},   {3, "C"},   {101, "C"},
                                                 {135, "C"}, {151, "C"}, {103, "P"}, {104, "P"}, {105, "P"},
                                                 {204, "P"}, {501, "P"}, {110, "G"}, {132, "E"}, {656, "X"},
                                                 {539, "D"}, {0, "D"}};
    // The code is streamed into the message because a bare letter mismatch would not tell which
    // row failed; EXPECT lets the remaining rows run.
    for (const auto& [codigo, letra] : casos) EXPECT_EQ(SituacaoPorCodigoRetorno(codigo), letra) << codigo;
}

TEST(RetornoManager, RetornaValorEntreTags) {
    // Both tags are passed without their ">", yet the result is "100" and not ">100", so the
    // function itself has to skip the end of the opening tag.
    EXPECT_EQ(RetornaValorEntreTags("<cStat>100</cStat>", "<cStat", "</cStat"), "100");
    // A tag that does not occur gives an empty string, not an error, so a caller cannot tell it
    // from an empty element.
    EXPECT_EQ(RetornaValorEntreTags("<xMotivo>x</xMotivo>", "<cStat", "</cStat"), "");
}

TEST(RetornoManager, ConsultaReciboFillsOnlyTheNotesOfTheBatch) {
    // Three protocols are supplied for a batch of two. The batch's dhRecbto ends in :12 and the
    // first note's in :13, and their cStat values differ too (104 and 100), so mixing up the two
    // levels shows in the checks below.
    const QString xml =
        "<retConsReciNFe><nRec>123</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
        "<dhRecbto>2025-03-04T10:11:12-03:00</dhRecbto>"
        "<protNFe><infProt><chNFe>K1</chNFe><dhRecbto>2025-03-04T10:11:13-03:00</dhRecbto><nProt>P1</nProt>"
        "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>"
        "<protNFe><infProt><chNFe>K2</chNFe><nProt>P2</nProt><cStat>539</cStat><xMotivo>Duplicidade</xMotivo>"
        "</infProt></protNFe>"
        "<protNFe><infProt><chNFe>K3</chNFe><nProt>P3</nProt><cStat>100</cStat></infProt></protNFe>"
        "</retConsReciNFe>";
    TRetornoRecibo r;
    // The 2 is the number of notes in the batch; it caps how many protNFe are taken, in reply
    // order, so K3 must not appear.
    LeRetornoConsultaRecibo(xml, 2, r);
    EXPECT_EQ(r.nRec, "123");
    EXPECT_EQ(r.cStat, "104");
    EXPECT_EQ(r.dhRecbto, "04/03/2025 10:11:12");
    // ASSERT, because the lines below index elements 0 and 1 and a shorter vector would be read
    // out of bounds.
    ASSERT_EQ(r.protNFe.size(), 2u);
    EXPECT_EQ(r.protNFe[0].chaveAcesso, "K1");
    EXPECT_EQ(r.protNFe[0].situacao, "100");
    EXPECT_EQ(r.protNFe[0].protocolo, "P1");
    EXPECT_EQ(r.protNFe[0].dataAutorizacao, "04/03/2025 10:11:13");
    // A note answered with 539 still takes its place in the vector, so an entry here does not mean
    // the note was authorised.
    EXPECT_EQ(r.protNFe[1].chaveAcesso, "K2");
    EXPECT_EQ(r.protNFe[1].descricaoSituacao, "Duplicidade");
    EXPECT_FALSE(r.protNFe[1].XML.isEmpty());
}

TEST(RetornoManager, EventOfAnotherTypeFillsNoKeyProtocolOrDate) {
    // The event has a key, a protocol and a date, so the empty fields expected below can come only
    // from its tpEvento, not from missing data.
    const QString outro =
        "<retConsSitNFe><cStat>100</cStat><xMotivo>Autorizado</xMotivo><procEventoNFe><retEvento><infEvento>"
        "<tpEvento>110110</tpEvento><chNFe>K</chNFe><nProt>P</nProt><dhRegEvento>2025-03-04T10:11:12-03:00</dhRegEvento>"
        "</infEvento></retEvento></procEventoNFe></retConsSitNFe>";
    TRetornoManager r;
    LeRetornoConsultaSituacao(outro, r);
    // The status of the query itself is read even though its event is passed over.
    EXPECT_EQ(r.situacao, "100");
    EXPECT_EQ(r.chaveAcesso, "");
    EXPECT_EQ(r.protocoloCancelamento, "");
    EXPECT_EQ(r.dataCancelamento, "");

    QString cancelamento = outro;
    // Swapping the type code is the sole change to the reply, which ties the three fields filled
    // below to 110111.
    cancelamento.replace("110110", "110111");
    LeRetornoConsultaSituacao(cancelamento, r);
    EXPECT_EQ(r.chaveAcesso, "K");
    EXPECT_EQ(r.protocoloCancelamento, "P");
    EXPECT_EQ(r.dataCancelamento, "04/03/2025 10:11:12");

    // For a manifest, 110112 fills the closing fields instead of the cancellation ones. The table
    // further down holds the counterpart: the same code in an NF-e reply fills nothing.
    const QString encerramento =
        "<retConsSitMDFe><cStat>132</cStat><procEventoMDFe><retEventoMDFe><infEvento><tpEvento>110112</tpEvento>"
        "<chMDFe>M</chMDFe><nProt>E1</nProt><dhRegEvento>2025-03-05T01:02:03-04:00</dhRegEvento></infEvento>"
        "</retEventoMDFe></procEventoMDFe></retConsSitMDFe>";
    // A new record, since r already holds a cancellation protocol and the last check of this test
    // needs that field to start empty.
    TRetornoManager m;
    LeRetornoConsultaSituacao(encerramento, m);
    EXPECT_EQ(m.chaveAcesso, "M");
    EXPECT_EQ(m.protocoloEncerramento, "E1");
    EXPECT_EQ(m.dataEncerramento, "05/03/2025 01:02:03");
    EXPECT_EQ(m.protocoloCancelamento, "");
}

TEST(RetornoManager, ReadersOfSendStatusVoidingAndCancellation) {
    // One record goes through four readers in turn, so what an earlier reply left behind is part
    // of what is tested; the order of the calls matters.
    TRetornoManager r;
    LeRetornoEnvio("<retEnviNFe><cStat>104</cStat><xMotivo>Lote processado</xMotivo><protNFe><infProt>"
                   "<chNFe>K</chNFe><nProt>P</nProt></infProt></protNFe></retEnviNFe>",
                   r);
    // A synchronous NF-e answer yields only its status.
    EXPECT_EQ(r.situacao, "104");
    EXPECT_EQ(r.descricaoSituacao, "Lote processado");
    EXPECT_EQ(r.chaveAcesso, "");
    EXPECT_EQ(r.protocolo, "");

    LeRetornoInutilizacao("<retInutNFe><infInut><cStat>102</cStat><xMotivo>Inutilizacao homologada</xMotivo>"
                          "<nProt>P9</nProt><dhRecbto>2025-03-04T10:11:12-03:00</dhRecbto></infInut></retInutNFe>",
                          r);
    // The voiding reader puts the status in codigoRetorno, not in situacao as the other three
    // readers here do.
    EXPECT_EQ(r.codigoRetorno, "102");
    EXPECT_EQ(r.protocolo, "P9");
    EXPECT_EQ(r.dataAutorizacao, "04/03/2025 10:11:12");
    // situacao held "104" from the send reply above, so an empty value shows that this reader
    // cleared the record before filling it.
    EXPECT_EQ(r.situacao, "");

    LeRetornoEventoCancelamento("<envEvento><retEnvEvento><retEvento><infEvento><chNFe>K</chNFe><cStat>135</cStat>"
                                "<nProt>C1</nProt><xMotivo>Evento registrado</xMotivo><xEvento>Cancelamento</xEvento>"
                                "</infEvento></retEvento></retEnvEvento></envEvento>",
                                r);
    EXPECT_EQ(r.situacao, "135");
    EXPECT_EQ(r.protocoloCancelamento, "C1");
    // xMotivo and xEvento are joined with ". ". Without an xEvento no separator is left over, as
    // the MDF-e cancellation row of the table shows.
    EXPECT_EQ(r.descricaoSituacao, "Evento registrado. Cancelamento");

    LeRetornoStatusServico("<retConsStatServ><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo></retConsStatServ>", r);
    EXPECT_EQ(r.situacao, "107");
    // The service status splits its answer: the code goes to situacao but the text to
    // descricaoRetorno, not to descricaoSituacao.
    EXPECT_EQ(r.descricaoRetorno, "Servico em Operacao");
}

TEST(RetornoManager, NoDocumentElementKeepsTheRecordAndMalformedXmlRaises) {
    TRetornoManager r;
    r.situacao = "antes";
    // Empty text is not an error: the reader returns before it clears anything, so the caller
    // keeps the old values and gets no sign that nothing was read.
    LeRetornoStatusServico("", r);
    EXPECT_EQ(r.situacao, "antes");
    // Here b is still open when a closes. In contrast to empty text, this raises, so callers have
    // to handle both outcomes.
    EXPECT_ANY_THROW(LeRetornoStatusServico("<a><b></a>", r));
    // The content of docZip comes back exactly as it stands in the element, with no decoding; a
    // reply without one gives an empty string.
    EXPECT_EQ(ExtraiDocZipDistDFe("<retDistDFeInt><loteDistDFeInt><docZip NSU=\"1\">H4sI</docZip></loteDistDFeInt>"
                                  "</retDistDFeInt>"),
              "H4sI");
    EXPECT_EQ(ExtraiDocZipDistDFe("<retDistDFeInt><cStat>137</cStat></retDistDFeInt>"), "");
}

namespace {

// What a reader put in the record, for the fields the reader table names.
std::map<std::string, QString> Campos(const TRetornoManager& r) {
    std::map<std::string, QString> c;
    // Empty fields are left out, so a row lists just what it expects and the map comparison also
    // proves that the other fields named below stayed empty. A field set to "" looks the same as
    // one not touched.
    auto poe = [&c](const char* nome, const QString& v) {
        if (!v.isEmpty()) c[nome] = v;
    };
    // These names have to match the keys in the table rows letter for letter. A field added to the
    // record goes unchecked by the table until it gets a line here.
    poe("situacao", r.situacao);
    poe("descricaoSituacao", r.descricaoSituacao);
    poe("codigoRetorno", r.codigoRetorno);
    poe("descricaoRetorno", r.descricaoRetorno);
    poe("recibo", r.recibo);
    poe("chaveAcesso", r.chaveAcesso);
    poe("protocolo", r.protocolo);
    poe("dataAutorizacao", r.dataAutorizacao);
    poe("protocoloCancelamento", r.protocoloCancelamento);
    poe("dataCancelamento", r.dataCancelamento);
    poe("protocoloEncerramento", r.protocoloEncerramento);
    poe("dataEncerramento", r.dataEncerramento);
    return c;
}

}  // namespace

TEST(RetornoManager, EachReaderFillsTheFieldsOfItsPlaces) {
    using Leitor = void (*)(const QString&, TRetornoManager&);
    struct Caso {
        const char* nome;
        // A plain function pointer, so a row can take any reader with this signature; the receipt
        // reader, which also needs the note count, does not fit and has its own test.
        Leitor leitor;
        QString xml;
        std::map<std::string, QString> esperado;
    };
    // The rows splice this date into their XML and expect dataLida back, so the two constants have
    // to change together.
    const QString data = "2025-03-04T10:11:12-03:00";
    const QString dataLida = "04/03/2025 10:11:12";
    // Repeats are resolved differently by field: nRec R1 then R2 keeps "R1", while cStat 108 then
    // 107 in the last row keeps "107". Level matters as well: in the manifest reply the event's
    // 573 replaces the batch's 128. Rows expecting {} hold replies whose values sit where that
    // reader does not look.
    const Caso casos[] = {
        {"send of a CT-e: receipt and protocol", LeRetornoEnvio,
         "<retEnviCte><cStat>103</cStat><xMotivo>Lote recebido</xMotivo><infRec><nRec>R1</nRec><nRec>R2</nRec>"
         "</infRec><protCTe><infProt><chCTe>C</chCTe><nProt>P</nProt><dhRecbto>" + data +
             "</dhRecbto></infProt></protCTe></retEnviCte>",
         {{"situacao", "103"}, {"descricaoSituacao", "Lote recebido"}, {"recibo", "R1"}, {"chaveAcesso", "C"},
          {"protocolo", "P"}, {"dataAutorizacao", dataLida}}},
        {"send of an MDF-e", LeRetornoEnvio,
         "<retMDFe><protMDFe><infProt><chMDFe>M</chMDFe><nProt>P2</nProt></infProt></protMDFe></retMDFe>",
         {{"chaveAcesso", "M"}, {"protocolo", "P2"}}},
        {"CT-e event: its infEvento", LeRetornoEvento,
         "<retEventoCTe><infEvento><chCTe>C</chCTe><nProt>P</nProt><dhRegEvento>" + data +
             "</dhRegEvento><cStat>135</cStat><xMotivo>Evento registrado</xMotivo></infEvento></retEventoCTe>",
         {{"chaveAcesso", "C"}, {"protocolo", "P"}, {"dataAutorizacao", dataLida}, {"situacao", "135"},
          {"descricaoSituacao", "Evento registrado"}}},
        {"infEvento of another event reply is not read", LeRetornoEvento,
         "<retEventoMDFe><infEvento><cStat>135</cStat></infEvento></retEventoMDFe>", {}},
        {"event sent: each retEvento's infEvento", LeRetornoEvento,
         "<procEvento><retEnvEvento><retEvento><infEvento><xMotivo>X</xMotivo><cStat>135</cStat><dhRegEvento>" +
             data + "</dhRegEvento><nProt>P</nProt><chNFe>K</chNFe></infEvento></retEvento></retEnvEvento></procEvento>",
         {{"descricaoRetorno", "X"}, {"situacao", "135"}, {"dataAutorizacao", dataLida}, {"protocolo", "P"}}},
        {"situation: protocol of the document", LeRetornoConsultaSituacao,
         "<retConsSitCTe><cStat>100</cStat><xMotivo>Autorizado</xMotivo><protCTe><infProt><chCTe>C</chCTe>"
         "<nProt>P</nProt><dhRecbto>" + data + "</dhRecbto></infProt></protCTe></retConsSitCTe>",
         {{"situacao", "100"}, {"descricaoSituacao", "Autorizado"}, {"chaveAcesso", "C"}, {"protocolo", "P"},
          {"dataAutorizacao", dataLida}}},
        {"situation: cancellation of an NF-e", LeRetornoConsultaSituacao,
         "<retConsSitNFe><retCancNFe><infCanc><chNFe>K</chNFe><nProt>C1</nProt><dhRecbto>" + data +
             "</dhRecbto></infCanc></retCancNFe></retConsSitNFe>",
         {{"chaveAcesso", "K"}, {"protocoloCancelamento", "C1"}, {"dataCancelamento", dataLida}}},
        {"situation: cancellation event of a CT-e", LeRetornoConsultaSituacao,
         "<retConsSitCTe><procEventoCTe><retEventoCTe><infEvento><tpEvento>110111</tpEvento><chCTe>C</chCTe>"
         "<nProt>C2</nProt><dhRegEvento>" + data + "</dhRegEvento></infEvento></retEventoCTe></procEventoCTe>"
         "</retConsSitCTe>",
         {{"chaveAcesso", "C"}, {"protocoloCancelamento", "C2"}, {"dataCancelamento", dataLida}}},
        {"situation: a closing event of an NF-e is not read", LeRetornoConsultaSituacao,
         "<retConsSitNFe><procEventoNFe><retEvento><infEvento><tpEvento>110112</tpEvento><chNFe>K</chNFe>"
         "<nProt>E</nProt></infEvento></retEvento></procEventoNFe></retConsSitNFe>",
         {}},
        {"situation: event sent", LeRetornoConsultaSituacao,
         "<retConsSitNFe><retEnvEvento><retEvento><infEvento><cStat>135</cStat><xMotivo>Registrado</xMotivo>"
         "<chNFe>K</chNFe><nProt>C3</nProt><dhRegEvento>" + data +
             "</dhRegEvento></infEvento></retEvento></retEnvEvento></retConsSitNFe>",
         {{"situacao", "135"}, {"descricaoSituacao", "Registrado"}, {"chaveAcesso", "K"},
          {"protocoloCancelamento", "C3"}, {"dataCancelamento", dataLida}}},
        {"situation: a manifest reply, the event's status over the batch's", LeRetornoConsultaSituacao,
         "<retEnvEvento><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento><infEvento>"
         "<cStat>573</cStat><xMotivo>Duplicidade de evento</xMotivo><chNFe>K</chNFe></infEvento></retEvento></retEnvEvento>",
         {{"situacao", "573"}, {"descricaoSituacao", "Duplicidade de evento"}, {"chaveAcesso", "K"}}},
        {"cancellation event of an MDF-e", LeRetornoEventoCancelamento,
         "<retEventoMDFe><infEvento><chMDFe>M</chMDFe><nProt>C4</nProt><cStat>135</cStat><dhRegEvento>" + data +
             "</dhRegEvento><xMotivo>Evento registrado</xMotivo></infEvento></retEventoMDFe>",
         {{"chaveAcesso", "M"}, {"protocoloCancelamento", "C4"}, {"situacao", "135"},
          {"dataCancelamento", dataLida}, {"descricaoSituacao", "Evento registrado"}}},
        {"DF-e situation: its own fields", LeSituacaoNFeDistribuicao,
         "<retConsSitNFe><cStat>138</cStat><xMotivo>Documento localizado</xMotivo><cSitNFe>1</cSitNFe>"
         "</retConsSitNFe>",
         {{"situacao", "1"}, {"descricaoSituacao", "Documento localizado"}}},
        {"DF-e situation: protocol", LeSituacaoNFeDistribuicao,
         "<retDist><protNFe><infProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo><chNFe>K</chNFe>"
         "<nProt>P</nProt><dhRecbto>" + data + "</dhRecbto></infProt></protNFe></retDist>",
         {{"situacao", "100"}, {"descricaoSituacao", "Autorizado"}, {"chaveAcesso", "K"}, {"protocolo", "P"},
          {"dataAutorizacao", dataLida}}},
        {"DF-e situation: summary", LeSituacaoNFeDistribuicao,
         "<retDist><resNFe><infRes><cSitNFe>3</cSitNFe><chNFe>K</chNFe><nProt>P</nProt><dhRecbto>" + data +
             "</dhRecbto><xMotivo>nao lido</xMotivo></infRes></resNFe></retDist>",
         {{"situacao", "3"}, {"chaveAcesso", "K"}, {"protocolo", "P"}, {"dataAutorizacao", dataLida}}},
        {"the last of a repeated element wins", LeRetornoStatusServico,
         "<retConsStatServ><cStat>108</cStat><cStat>107</cStat></retConsStatServ>", {{"situacao", "107"}}},
    };
    for (const Caso& c : casos) {
        // A fresh record per row, so no value from the row before can satisfy or spoil the
        // comparison.
        TRetornoManager r;
        c.leitor(c.xml, r);
        EXPECT_EQ(Campos(r), c.esperado) << c.nome;
        // The reply is kept whole whatever was recognised: its pieces joined without a separator
        // must equal the input, even in the rows that fill no field.
        EXPECT_EQ(r.XML.join(""), c.xml) << c.nome;
    }
}
