// The tax groups of an NF-e item: the item lines of the NF-e batch, with every tax column of the item
// view filled, name only the fields of the item's ICMS, IPI, PIS and COFINS groups of the layout 4.00.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <map>

#include "edoc/manager/nfe/U_eDoc_GruposImposto.h"
#include "edoc/tests/EdocTeste.h"

namespace {

// The layout's groups as the published schema declares them (the file the table was written from).
QJsonObject GruposDoLeiaute() {
    // The folder macro must be a string literal, since it is joined to the path at compile time.
    // If the file can't be opened the failure is recorded and an empty object returned, so callers
    // have to cope with finding no groups.
    QFile f(QStringLiteral(CORVANA_EDOC_TESTES_DIR "/dados/grupos-imposto-item-4.00.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return QJsonDocument::fromJson(f.readAll()).object().value("groups").toObject();
}

// The tax columns of the item view, in its order (N, O, P, Q, S), each with a value of its own.
const QStringList kColunasTributos = {"orig_N11",
                                      "CST_N12",
                                      "modBC_N13",
                                      "vBC_N15",
                                      "pICMS_N16",
                                      "vICMS_N17",
                                      "vBCFCP_N17a",
                                      "pFCP_N17b",
                                      "vFCP_N17c",
                                      "vBCFCPST_N23a",
                                      "pFCPST_N23b",
                                      "vFCPST_N23d",
                                      "pST_N26a",
                                      "vICMSSubstituto_N26b",
                                      "vBCFCPSTRet_N27a",
                                      "pFCPSTRet_N27b",
                                      "vFCPSTRet_N27d",
                                      "vICMSDeson_N28a",
                                      "qBCMono_N37a",
                                      "adRemICMS_N38",
                                      "vICMSMono_N39",
                                      "modBCST_N18",
                                      "pMVAST_N19",
                                      "vBCST_N21",
                                      "pICMSST_N22",
                                      "vICMSST_N23",
                                      "qBCMonoReten_N39a",
                                      "adRemICMSReten_N40",
                                      "vICMSMonoReten_N41",
                                      "pRedAdRem_N47",
                                      "motRedAdRem_N48",
                                      "pRedBC_N14",
                                      "pRedBCST_N20",
                                      "motDesICMS_N28",
                                      "indDeduzDeson_N28b",
                                      "cBenefRBC_N14a",
                                      "VICMSOP_N16A",
                                      "PDIF_N16B",
                                      "VICMSDIF_N16C",
                                      "vICMSMonoOP_N41a",
                                      "pDif_n42",
                                      "vICMSMonoDif_N43",
                                      "vBCSTRet_N26",
                                      "vICMSSTRet_N27",
                                      "vBCSTDest_N31",
                                      "vICMSSTDest_N32",
                                      "vICMSDeson_N27a",
                                      "qBCMonoRet_N43a",
                                      "adRemICMSRet_N44",
                                      "vICMSMonoRet_N45",
                                      "CSOSN_N12a",
                                      "pCredSN_N29",
                                      "vCredICMSSN_N30",
                                      "cEnq_O06",
                                      "CST_O09",
                                      "vBC_O10",
                                      "pIPI_O13",
                                      "vIPI_O14",
                                      "vBC_P02",
                                      "vDespAdu_P03",
                                      "vII_P04",
                                      "vIOF_P05",
                                      "CST_Q06",
                                      "vBC_Q07",
                                      "pPis_Q08",
                                      "vPIS_Q09",
                                      "qBCProd_Q10",
                                      "vAliqProd_Q11",
                                      "CST_S06",
                                      "vBC_S07",
                                      "pcofins_S08",
                                      "vcofins_S11",
                                      "qBCProd_S09",
                                      "vAliqProd_S10"};

// The lines each group writes from that view, in the view's order.
const QStringList kICMS00 = {"orig_N11",  "CST_N12",   "modBC_N13", "vBC_N15",
                             "pICMS_N16", "vICMS_N17", "pFCP_N17b", "vFCP_N17c"};
// These lists hold only fields for which the view has a column. They are written by hand and not
// derived from the layout file, so they check the output independently of it.
const QStringList kICMS02 = {"orig_N11", "CST_N12", "qBCMono_N37a", "adRemICMS_N38", "vICMSMono_N39"};
// The view's order is not the order of the field numbers: pRedBCST_N20 closes this list, after
// vICMSST_N23, because its column comes later in the view.
const QStringList kICMS10 = {"orig_N11",    "CST_N12",     "modBC_N13",   "vBC_N15",    "pICMS_N16",
                             "vICMS_N17",   "vBCFCP_N17a", "pFCP_N17b",   "vFCP_N17c",  "vBCFCPST_N23a",
                             "pFCPST_N23b", "vFCPST_N23d", "modBCST_N18", "pMVAST_N19", "vBCST_N21",
                             "pICMSST_N22", "vICMSST_N23", "pRedBCST_N20"};
const QStringList kICMS15 = {"orig_N11",      "CST_N12",           "qBCMono_N37a",       "adRemICMS_N38",
                             "vICMSMono_N39", "qBCMonoReten_N39a", "adRemICMSReten_N40", "vICMSMonoReten_N41",
                             "pRedAdRem_N47", "motRedAdRem_N48"};
// vICMSDeson appears twice, from the columns numbered N28a and N27a. Both name the same field of
// the group, so both lines are expected; the same holds for the lists of 30, 40 and 70.
const QStringList kICMS20 = {"orig_N11",           "CST_N12",         "modBC_N13",   "vBC_N15",
                             "pICMS_N16",          "vICMS_N17",       "vBCFCP_N17a", "pFCP_N17b",
                             "vFCP_N17c",          "vICMSDeson_N28a", "pRedBC_N14",  "motDesICMS_N28",
                             "indDeduzDeson_N28b", "vICMSDeson_N27a"};
const QStringList kICMS30 = {
    "orig_N11",        "CST_N12",      "vBCFCPST_N23a",  "pFCPST_N23b",        "vFCPST_N23d",
    "vICMSDeson_N28a", "modBCST_N18",  "pMVAST_N19",     "vBCST_N21",          "pICMSST_N22",
    "vICMSST_N23",     "pRedBCST_N20", "motDesICMS_N28", "indDeduzDeson_N28b", "vICMSDeson_N27a"};
// Serves CST 40, 41 and 50, which share one group.
const QStringList kICMS40 = {"orig_N11",           "CST_N12",        "vICMSDeson_N28a", "motDesICMS_N28",
                             "indDeduzDeson_N28b", "vICMSDeson_N27a"};
// Each line keeps the spelling of its column, so VICMSOP_N16A and PDIF_N16B stay in capitals here.
// Only the later check against the layout ignores case.
const QStringList kICMS51 = {"orig_N11",       "CST_N12",      "modBC_N13", "vBC_N15",      "pICMS_N16",
                             "vICMS_N17",      "vBCFCP_N17a",  "pFCP_N17b", "vFCP_N17c",    "pRedBC_N14",
                             "cBenefRBC_N14a", "VICMSOP_N16A", "PDIF_N16B", "VICMSDIF_N16C"};
// The small n in pDif_n42 is the column's own spelling and has to match exactly in the comparison
// of lines.
const QStringList kICMS53 = {"orig_N11",      "CST_N12",          "qBCMono_N37a", "adRemICMS_N38",
                             "vICMSMono_N39", "vICMSMonoOP_N41a", "pDif_n42",     "vICMSMonoDif_N43"};
const QStringList kICMS60 = {"orig_N11",         "CST_N12",        "pST_N26a",       "vICMSSubstituto_N26b",
                             "vBCFCPSTRet_N27a", "pFCPSTRet_N27b", "vFCPSTRet_N27d", "vBCSTRet_N26",
                             "vICMSSTRet_N27"};
const QStringList kICMS61 = {"orig_N11", "CST_N12", "qBCMonoRet_N43a", "adRemICMSRet_N44",
                             "vICMSMonoRet_N45"};
// Also the expected list for CST 90, whose group is another one but takes the same columns of the
// view.
const QStringList kICMS70 = {"orig_N11",        "CST_N12",
                             "modBC_N13",       "vBC_N15",
                             "pICMS_N16",       "vICMS_N17",
                             "vBCFCP_N17a",     "pFCP_N17b",
                             "vFCP_N17c",       "vBCFCPST_N23a",
                             "pFCPST_N23b",     "vFCPST_N23d",
                             "vICMSDeson_N28a", "modBCST_N18",
                             "pMVAST_N19",      "vBCST_N21",
                             "pICMSST_N22",     "vICMSST_N23",
                             "pRedBC_N14",      "pRedBCST_N20",
                             "motDesICMS_N28",  "indDeduzDeson_N28b",
                             "vICMSDeson_N27a"};
const QStringList kSN101 = {"orig_N11", "CSOSN_N12a", "pCredSN_N29", "vCredICMSSN_N30"};
// Shared by CSOSN 102, 103, 300 and 400: nothing but the origin and the situation is written,
// although every other tax column is filled.
const QStringList kSN102 = {"orig_N11", "CSOSN_N12a"};
// CSOSN_N12a comes last because the view places it after the ICMS amounts, unlike CST_N12, which
// is second.
const QStringList kSN202 = {"orig_N11",    "vBCFCPST_N23a", "pFCPST_N23b", "vFCPST_N23d",
                            "modBCST_N18", "pMVAST_N19",    "vBCST_N21",   "pICMSST_N22",
                            "vICMSST_N23", "pRedBCST_N20",  "CSOSN_N12a"};
// Built from kSN202, which must stay declared above it: objects of one source file are initialised
// in order of declaration, and a later kSN202 would still be empty here. Appending keeps the
// view's order, since both credit columns follow CSOSN_N12a.
const QStringList kSN201 = kSN202 + QStringList{"pCredSN_N29", "vCredICMSSN_N30"};
// The fields of kICMS60 with CSOSN_N12a at the end in place of CST_N12 near the start.
const QStringList kSN500 = {"orig_N11",         "pST_N26a",       "vICMSSubstituto_N26b",
                            "vBCFCPSTRet_N27a", "pFCPSTRet_N27b", "vFCPSTRet_N27d",
                            "vBCSTRet_N26",     "vICMSSTRet_N27", "CSOSN_N12a"};
// Takes the three FCPST columns but not vBCFCP_N17a, pFCP_N17b and vFCP_N17c, which kICMS70 does
// take.
const QStringList kSN900 = {"orig_N11",      "modBC_N13",   "vBC_N15",        "pICMS_N16",   "vICMS_N17",
                            "vBCFCPST_N23a", "pFCPST_N23b", "vFCPST_N23d",    "modBCST_N18", "pMVAST_N19",
                            "vBCST_N21",     "pICMSST_N22", "vICMSST_N23",    "pRedBC_N14",  "pRedBCST_N20",
                            "CSOSN_N12a",    "pCredSN_N29", "vCredICMSSN_N30"};
// In the layout cEnq belongs to the enclosing IPI group and not to IPITrib or IPINT, which is why
// the field check further down also admits the fields of "IPI".
const QStringList kIPITrib = {"cEnq_O06", "CST_O09", "vBC_O10", "pIPI_O13", "vIPI_O14"};
const QStringList kIPINT = {"cEnq_O06", "CST_O09"};
// No situation selects these lines; they are expected in every case, between the IPI and the PIS
// lines.
const QStringList kImportacao = {"vBC_P02", "vDespAdu_P03", "vII_P04", "vIOF_P05"};
const QStringList kPISAliq = {"CST_Q06", "vBC_Q07", "pPis_Q08", "vPIS_Q09"};
const QStringList kPISQtde = {"CST_Q06", "vPIS_Q09", "qBCProd_Q10", "vAliqProd_Q11"};
const QStringList kPISNT = {"CST_Q06"};
// Holds both ways of calculating, the base with a percentage and the quantity with a unit amount,
// where kPISAliq and kPISQtde each hold one.
const QStringList kPISOutr = {"CST_Q06", "vBC_Q07", "pPis_Q08", "vPIS_Q09", "qBCProd_Q10", "vAliqProd_Q11"};
const QStringList kCOFINSAliq = {"CST_S06", "vBC_S07", "pcofins_S08", "vcofins_S11"};
// vcofins_S11 stands before qBCProd_S09 because the view has it there, despite the higher number.
const QStringList kCOFINSQtde = {"CST_S06", "vcofins_S11", "qBCProd_S09", "vAliqProd_S10"};
const QStringList kCOFINSNT = {"CST_S06"};
const QStringList kCOFINSOutr = {"CST_S06",     "vBC_S07",     "pcofins_S08",
                                 "vcofins_S11", "qBCProd_S09", "vAliqProd_S10"};

// The helpers below fill this struct by position, and most neighbouring members have the same
// type. A member moved or inserted here would still compile with values in the wrong place, so the
// four helpers must change with it.
struct CasoGrupo {
    const char* caso;
    QString icms;  // a CST of two digits, or a CSOSN of three (the company then in the simplified regime)
    QString ipi, pis, cofins;
    QString grupoIcms, grupoIpi, grupoPis, grupoCofins;  // the layout's groups ("" for none)
    QStringList icmsLinhas, ipiLinhas, pisLinhas, cofinsLinhas;
};

// Varies the ICMS alone. IPI 50, PIS 01 and COFINS 01 stay fixed with their groups IPITrib,
// PISAliq and COFINSAliq, so a difference between two of these cases comes from the ICMS
// situation.
CasoGrupo Icms(const char* caso, const QString& cst, const QString& grupo, const QStringList& linhas) {
    return {caso,      cst,          "50",   "01",     "01",     grupo,      "IPITrib",
            "PISAliq", "COFINSAliq", linhas, kIPITrib, kPISAliq, kCOFINSAliq};
}
// ICMS stays at 00 while the IPI varies. An empty cst with an empty list, as in SemIPI, stands for
// an item without IPI and expects no IPI line.
CasoGrupo Ipi(const char* caso, const QString& cst, const QString& grupo, const QStringList& linhas) {
    return {caso,      "00",         cst,     "01",   "01",     "ICMS00",   grupo,
            "PISAliq", "COFINSAliq", kICMS00, linhas, kPISAliq, kCOFINSAliq};
}
// The same scheme for PIS: COFINS stays at 01, so the two contributions can be seen to choose
// their groups independently.
CasoGrupo Pis(const char* caso, const QString& cst, const QString& grupo, const QStringList& linhas) {
    return {caso,  "00",         "50",    cst,      "01",   "ICMS00",   "IPITrib",
            grupo, "COFINSAliq", kICMS00, kIPITrib, linhas, kCOFINSAliq};
}
CasoGrupo Cofins(const char* caso, const QString& cst, const QString& grupo, const QStringList& linhas) {
    return {caso,      "00",  "50",    "01",     cst,      "ICMS00", "IPITrib",
            "PISAliq", grupo, kICMS00, kIPITrib, kPISAliq, linhas};
}

}  // namespace

// Each case runs in three steps: Item stores the row, LinhasDoItem builds the batch and cuts out
// the item's lines, and the test compares them with the lists of the case.
class GruposImposto : public EdocTeste, public ::testing::WithParamInterface<CasoGrupo> {
  protected:
    // Creates what the cases share: the note 81, its row in the note view and a PARAMETROS row for
    // company 1. That last row must exist beforehand because Item only updates its tax regime.
    void SetUp() override {
        EdocTeste::SetUp();
        Nota(81, "D", Chave("55", "1", "000000081"));
        Sql("INSERT INTO VELDA_NFE.V_NFE_TX2 (ID_NOTA_FISCAL, NNF_B08, SERIE_B07, TPNF_B11) VALUES (81, "
            "'81', '1', '1')");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, REGIME_TRIBUTARIO) VALUES (1, 3)");
        conexao->commit();
    }

    // Each column's own value: an amount numbered by its place in the view.
    static QString ValorDe(const QString& coluna) {
        // The value follows from the zero-based place in the list: orig_N11 at 0 gives "1.10",
        // vICMS_N17 at 5 gives "6.15". No two columns share a value, so a line filled from the
        // wrong column is noticed. Adding a column in the middle shifts the values after it, for
        // the stored row and the expectation alike.
        const qsizetype i = kColunasTributos.indexOf(coluna);
        return QStringLiteral("%1.%2").arg(i + 1).arg(i + 10);
    }

    // The item with every tax column filled and the situations of the case.
    void Item(const CasoGrupo& c) {
        // The length of the code decides the regime: "101" is a CSOSN, "20" a CST.
        const bool csosn = c.icms.size() == 3;
        // The map lets the situations below replace the numbered amounts. It sorts by name, so the
        // INSERT lists the columns alphabetically; the order expected of the lines therefore can't
        // come from the order of this statement.
        std::map<QString, QString> valores;
        for (const QString& col : kColunasTributos) valores[col] = ValorDe(col);
        valores["orig_N11"] = "1";
        valores["CST_N12"] = csosn ? "00" : c.icms;
        // Stays at 400 in every case. In the CSOSN cases the situation under test is stored in
        // CST_ICMS only, so the case 101 expects CSOSN_N12a=101 although this column says 400.
        valores["CSOSN_N12a"] = "400";
        valores["CST_O09"] = c.ipi;
        valores["CST_Q06"] = c.pis;
        valores["CST_S06"] = c.cofins;
        QStringList colunas{"ID_ITEM_NOTA", "ID_NOTA_FISCAL", "CPROD_I02",
                            "CST_ICMS",     "VTOTTRIB_M02",   "VBCUFDEST_NA03"};
        // CST_ICMS is three characters long in both regimes: the CSOSN as it is, or a CST with a 0
        // in front, so "20" is stored as '020'.
        QStringList literais{"811",    "81",    "'9'", "'" + (csosn ? c.icms : "0" + c.icms) + "'",
                             "'7.77'", "'8.88'"};
        for (const auto& [col, valor] : valores) {
            colunas << col.toUpper();
            // An empty situation is stored as NULL. In SemIPI the other IPI columns keep their
            // amounts, so the lines have to disappear because of the missing situation and not for
            // lack of values.
            literais << (valor.isEmpty() ? QStringLiteral("NULL") : "'" + valor + "'");
        }
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (%1) VALUES (%2)")
                .arg(colunas.join(','), literais.join(',')));
        // The regime goes together with the kind of code, 1 for a CSOSN and 3 for a CST.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET REGIME_TRIBUTARIO = %1").arg(csosn ? 1 : 3));
        conexao->commit();
    }

    // What the send builds for the note: the lines of its one item.
    QStringList LinhasDoItem() {
        auto t = TelaConectada();
        // Only the note's id is set; montarTX2NFe reads the rest from the stored rows and leaves
        // the batch as a list of lines in nfe.NFe.
        TNFe nfe;
        nfe.id_nota = 81;
        t->montarTX2NFe(nfe);
        // indexOf on a list matches whole lines. The first INCLUIRITEM and the first SALVARITEM
        // form a pair because the note has a single item.
        const qsizetype inicio = nfe.NFe.indexOf("INCLUIRITEM");
        const qsizetype fim = nfe.NFe.indexOf("SALVARITEM");
        EXPECT_GE(inicio, 0);
        EXPECT_GT(fim, inicio);
        // The + 1 keeps the closing SALVARITEM: with the markers at 10 and 14, five lines are
        // returned.
        return nfe.NFe.mid(inicio, fim - inicio + 1);
    }
};

TEST_P(GruposImposto, AnItemWritesOnlyTheFieldsOfItsTaxGroups) {
    const CasoGrupo& c = GetParam();
    Item(c);
    const bool csosn = c.icms.size() == 3;
    // The fixed head of an item. Item fills no barcode column, and the two lines are still
    // expected with SEM GTIN.
    QStringList esperadas{"INCLUIRITEM", "nItem_H02=1", "cProd_I02=9", "cEAN_I03=SEM GTIN",
                          "cEANTrib_I12=SEM GTIN"};
    // Rebuilds the value Item stored for a column, so the special cases here have to be kept in
    // step with the assignments there.
    auto linha = [&](const QString& col) {
        QString valor = ValorDe(col);
        // The view holds origin 1 in every case, yet a CSOSN item is expected to carry 0.
        if (col == "orig_N11") valor = csosn ? "0" : "1";
        if (col == "CST_N12") valor = c.icms;
        if (col == "CSOSN_N12a") valor = csosn ? c.icms : "400";
        if (col == "CST_O09") valor = c.ipi;
        if (col == "CST_Q06") valor = c.pis;
        if (col == "CST_S06") valor = c.cofins;
        return col + "=" + valor;
    };
    // The groups follow each other as in the view: ICMS, IPI, import, PIS, COFINS. The import
    // lines come from the constant and not from the case.
    for (const QStringList* grupo :
         {&c.icmsLinhas, &c.ipiLinhas, &kImportacao, &c.pisLinhas, &c.cofinsLinhas})
        for (const QString& col : *grupo) esperadas << linha(col);
    // These two columns belong to no tax group, so they close every item whatever its situations
    // are.
    esperadas << "vTotTrib_M02=7.77"
              << "vBCUFDest_NA03=8.88"
              << "SALVARITEM";

    // Comparing whole lists checks order and number too: an extra, missing or displaced line fails
    // the case, and the message prints everything that was written.
    const QStringList obtidas = LinhasDoItem();
    EXPECT_EQ(obtidas, esperadas) << c.caso << "\n" << obtidas.join("\n").toStdString();

    // No line names a field its tax's group does not hold.
    const QJsonObject leiaute = GruposDoLeiaute();
    // The key is the letter part of the field number, the value the name of the group in the
    // layout file, such as "ICMS/ICMS20".
    const std::map<QString, QString> grupoPorLetra = {{"N", "ICMS/" + c.grupoIcms},
                                                      {"O", "IPI/" + c.grupoIpi},
                                                      {"Q", "PIS/" + c.grupoPis},
                                                      {"S", "COFINS/" + c.grupoCofins}};
    for (const QString& l : obtidas) {
        // Splits a line into its parts: "vBC_N15=4.13" gives the name vBC_N15, the number N15 and
        // the letter N. For vBCUFDest_NA03 the letters are NA, which is not N, so that line isn't
        // held against the ICMS group.
        const QString nome = l.section('=', 0, 0);
        const QString id = nome.section('_', -1);
        // A marker such as INCLUIRITEM has no digit, so indexOf gives -1 and left returns the
        // whole text, which matches no key.
        const QString letras = id.left(id.indexOf(QRegularExpression("[0-9]"))).toUpper();
        auto g = grupoPorLetra.find(letras);
        // Passes over the lines outside the four taxes: the markers, the item head, the import
        // lines and the two closing totals.
        if (g == grupoPorLetra.end()) continue;
        QStringList campos;
        for (const auto& v : leiaute.value(g->second).toObject().value("fields").toArray())
            campos << v.toString().toUpper();
        // IPI is the one tax whose lines come from two levels of the layout, the chosen group and
        // the IPI group around it.
        if (letras == "O")
            for (const auto& v : leiaute.value("IPI").toObject().value("fields").toArray())
                campos << v.toString().toUpper();
        // Cuts off the number and compares in capitals, so that pDif_n42 and PDIF_N16B both count
        // as the field pDif.
        EXPECT_TRUE(campos.contains(nome.section('_', 0, -2).toUpper())) << c.caso << ": " << l.toStdString();
    }
}

// The first text of each case also becomes the test's name through the function at the end, so it
// must be unique and made of letters, digits and underscores only. Several situations lead to one
// group on purpose, such as 40, 41 and 50 to ICMS40, since each code has to be found by itself.
INSTANTIATE_TEST_SUITE_P(
    Situacoes, GruposImposto,
    ::testing::Values(
        Icms("ICMS00", "00", "ICMS00", kICMS00), Icms("ICMS02", "02", "ICMS02", kICMS02),
        Icms("ICMS10", "10", "ICMS10", kICMS10), Icms("ICMS15", "15", "ICMS15", kICMS15),
        Icms("ICMS20", "20", "ICMS20", kICMS20), Icms("ICMS30", "30", "ICMS30", kICMS30),
        Icms("ICMS40", "40", "ICMS40", kICMS40), Icms("ICMS41", "41", "ICMS40", kICMS40),
        Icms("ICMS50", "50", "ICMS40", kICMS40), Icms("ICMS51", "51", "ICMS51", kICMS51),
        Icms("ICMS53", "53", "ICMS53", kICMS53), Icms("ICMS60", "60", "ICMS60", kICMS60),
        Icms("ICMS61", "61", "ICMS61", kICMS61), Icms("ICMS70", "70", "ICMS70", kICMS70),
        Icms("ICMS90", "90", "ICMS90", kICMS70), Icms("CSOSN101", "101", "ICMSSN101", kSN101),
        Icms("CSOSN102", "102", "ICMSSN102", kSN102), Icms("CSOSN103", "103", "ICMSSN102", kSN102),
        Icms("CSOSN201", "201", "ICMSSN201", kSN201), Icms("CSOSN202", "202", "ICMSSN202", kSN202),
        Icms("CSOSN203", "203", "ICMSSN202", kSN202), Icms("CSOSN300", "300", "ICMSSN102", kSN102),
        Icms("CSOSN400", "400", "ICMSSN102", kSN102), Icms("CSOSN500", "500", "ICMSSN500", kSN500),
        Icms("CSOSN900", "900", "ICMSSN900", kSN900), Ipi("IPI00", "00", "IPITrib", kIPITrib),
        Ipi("IPI02", "02", "IPINT", kIPINT), Ipi("IPI53", "53", "IPINT", kIPINT),
        Ipi("IPI99", "99", "IPITrib", kIPITrib), Ipi("SemIPI", "", "", {}),
        Pis("PIS02", "02", "PISAliq", kPISAliq), Pis("PIS03", "03", "PISQtde", kPISQtde),
        Pis("PIS04", "04", "PISNT", kPISNT), Pis("PIS05", "05", "PISNT", kPISNT),
        Pis("PIS07", "07", "PISNT", kPISNT), Pis("PIS49", "49", "PISOutr", kPISOutr),
        Pis("PIS99", "99", "PISOutr", kPISOutr), Cofins("COFINS02", "02", "COFINSAliq", kCOFINSAliq),
        Cofins("COFINS03", "03", "COFINSQtde", kCOFINSQtde), Cofins("COFINS06", "06", "COFINSNT", kCOFINSNT),
        Cofins("COFINS08", "08", "COFINSNT", kCOFINSNT), Cofins("COFINS50", "50", "COFINSOutr", kCOFINSOutr)),
    [](const ::testing::TestParamInfo<CasoGrupo>& i) { return std::string(i.param.caso); });

// The table in the code is the layout's: every group with its situations and fields in order.
TEST(GruposImpostoItem, TheTableIsThePublishedLayouts) {
    const QJsonObject leiaute = GruposDoLeiaute();
    // Stops here when the layout file could not be read, instead of reporting a mismatch for a
    // group later on.
    ASSERT_FALSE(leiaute.isEmpty());
    QStringList nomes;
    for (const GrupoImpostoItem& g : GruposImpostoItem()) {
        // Forms the key used in the layout file: tax and group, as in "ICMS/ICMS10", for a group
        // with situations, and the bare name for one without, such as "IPI".
        const QString nome = QString::fromLatin1(g.situacoes.empty() ? g.nome : g.tributo) +
                             (g.situacoes.empty() ? QString() : "/" + QString::fromLatin1(g.nome));
        nomes << nome;
        const QJsonObject grupo = leiaute.value(nome).toObject();
        // A group unknown to the layout ends the test with its name, as there would be nothing to
        // compare it with.
        ASSERT_FALSE(grupo.isEmpty()) << nome.toStdString();
        QStringList situacoes, campos;
        for (const char* s : g.situacoes) situacoes << s;
        for (const char* c : g.campos) campos << c;
        QStringList situacoesLeiaute, camposLeiaute;
        for (const auto& v : grupo.value("cst").toArray()) situacoesLeiaute << v.toString();
        for (const auto& v : grupo.value("fields").toArray()) camposLeiaute << v.toString();
        // Both lists are compared in order, so a situation or field in another position fails as
        // well.
        EXPECT_EQ(situacoes, situacoesLeiaute) << nome.toStdString();
        EXPECT_EQ(campos, camposLeiaute) << nome.toStdString();
    }
    // The loop shows that each group of the table is in the layout. This comparison adds the other
    // direction: a layout group absent from the table, or one entered twice, makes the sorted
    // lists differ.
    QStringList chaves = leiaute.keys();
    chaves.sort();
    nomes.sort();
    EXPECT_EQ(nomes, chaves);
    // A CST selects its plain group; the partition and ST-transfer groups take cases of their own.
    EXPECT_STREQ(GrupoDaSituacao("ICMS", "10")->nome, "ICMS10");
    // No group is named after 41; it is found through the situations listed for ICMS40.
    EXPECT_STREQ(GrupoDaSituacao("ICMS", "41")->nome, "ICMS40");
    EXPECT_STREQ(GrupoDaSituacao("ICMS", "60")->nome, "ICMS60");
    // An unknown situation gives null, so a caller has to test the result before reading it. The
    // lookup goes by tax: 99 is a valid code for IPI and PIS in the cases above, but not for ICMS.
    EXPECT_EQ(GrupoDaSituacao("ICMS", "99"), nullptr);
}
