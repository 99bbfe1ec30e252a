// One element of an XML document kept in a column, read inside a select with its namespace.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

// Two rows, one well-formed and one not, are queried with a table of path and namespace pairs; a
// miss must come back as NULL, not as an error.
TEST(XmlFunctions, ExtractValueReadsThePathInTheNamespace) {
    auto c = Connection::openMemory(false);
    // No commit is needed, since the connection that inserts the rows also reads them.
    c->execute(
        "INSERT INTO VELDA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML) VALUES ('1', "
        "'<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
        "versao=\"3.00\"><CTe><infCte><ide><cUF>35</cUF></ide><emit><CNPJ>11222333000181</CNPJ>"
        "<xNome>Transportes Ávila</xNome></emit><vPrest><vTPrest>150.75</vTPrest></vPrest></infCte></CTe>"
        "</cteProc>')");
    c->execute("INSERT INTO VELDA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML) VALUES ('2', 'não é XML')");
    struct Caso {
        const char* chave;
        const char* caminho;
        const char* ns;
        // A null QVariant here means the select must return NULL.
        QVariant esperado;
    };
    const char* cte = "xmlns=\"http://www.portalfiscal.inf.br/cte\"";
    // The fourth case repeats the first one's path but its namespace ends in nfe, not cte, so it
    // finds nothing; the fifth names an element the document lacks, and the last reads the row
    // that is not XML.
    const Caso casos[] = {
        {"1", "/cteProc/CTe/infCte/emit/CNPJ", cte, QStringLiteral("11222333000181")},
        {"1", "/cteProc/CTe/infCte/emit/xNome", cte, QString::fromUtf8("Transportes Ávila")},
        {"1", "/cteProc/CTe/infCte/vPrest/vTPrest", cte, QStringLiteral("150.75")},
        {"1", "/cteProc/CTe/infCte/emit/CNPJ", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", QVariant()},
        {"1", "/cteProc/CTe/infCte/dest/CNPJ", cte, QVariant()},
        {"2", "/cteProc/CTe/infCte/emit/CNPJ", cte, QVariant()},
    };
    for (const auto& k : casos) {
        Binds b{{QStringLiteral("CAMINHO"), QString::fromLatin1(k.caminho)},
                {QStringLiteral("NS"), QString::fromLatin1(k.ns)},
                {QStringLiteral("CHAVE"), QString::fromLatin1(k.chave)}};
        const QVariant v = c->selectValue(
            "SELECT EXTRACTVALUE(XMLTYPE(X.ARQUIVO_XML), :CAMINHO, :NS) FROM VELDA_FIS.MDE_XMLNFE X "
            "WHERE X.CHAVE = :CHAVE",
            b);
        // Nullness is compared first because a null QVariant also converts to an empty string, so
        // text alone would not tell them apart.
        EXPECT_EQ(v.isNull(), k.esperado.isNull()) << k.caminho;
        if (!k.esperado.isNull()) {
            EXPECT_EQ(v.toString(), k.esperado.toString()) << k.caminho;
        }
    }
}
