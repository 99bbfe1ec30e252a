// The item tax groups of the NF-e layout 4.00, as its published schema declares them, and the filter
// that keeps an item's TX2 lines inside them.

#include "edoc/manager/nfe/U_eDoc_GruposImposto.h"

namespace {

// A TX2 line's name is the layout field and its id ("vBC_N15", "pDif_n42"): the id's letters name
// the layout group (N ICMS, O IPI, Q PIS, S COFINS; NA, the interstate ICMS, is a group of its own).
struct NomeTX2 {
    // For "pDif_n42", campo is "pDif", id is "n42" and letras is "N". All three stay empty when
    // the name can't be split.
    QString campo, id, letras;
};

// Splits at the last underscore, so an underscore inside the field's own name stays in campo.
NomeTX2 Decompoe(const QString& nome) {
    NomeTX2 n;
    const qsizetype sublinhado = nome.lastIndexOf(QLatin1Char('_'));
    // Covers both a name without an underscore (-1) and one that starts with it (0). The empty
    // result carries no letters, so TributoDasLetras finds no tax and CampoTX2NoGrupo lets the
    // line through.
    if (sublinhado <= 0) return n;
    n.campo = nome.left(sublinhado);
    n.id = nome.mid(sublinhado + 1);
    // Stops at the first character that is not a letter: "N12a" gives "N", without the trailing
    // "a", and an id starting with "NA" gives "NA", which is not taken for ICMS. Upper-casing here
    // lets TributoDasLetras compare exactly.
    for (const QChar c : n.id) {
        if (!c.isLetter()) break;
        n.letras += c.toUpper();
    }
    return n;
}

// Matches the whole run of letters, not its first one. nullptr means that the line belongs to none
// of the four filtered taxes, not that it is wrong.
const char* TributoDasLetras(const QString& letras) {
    if (letras == QLatin1String("N")) return "ICMS";
    if (letras == QLatin1String("O")) return "IPI";
    if (letras == QLatin1String("Q")) return "PIS";
    if (letras == QLatin1String("S")) return "COFINS";
    return nullptr;
}

// Ids of a field two groups share under one name: the deferral rate is N16b in ICMS51 and N42 in
// ICMS53, and each group takes its own.
struct IdDeUmGrupo {
    // Written in upper case here but compared in any letter case, so "N16b" matches "N16B".
    const char* id;
    const char* grupo;
};
// Both groups list pDif, so the field name alone can't tell the lines apart. With CST 51 pDif_N16b
// stays and pDif_N42 goes; with CST 53 it is the other way round.
constexpr IdDeUmGrupo kIdsDeUmGrupo[] = {{"N16B", "ICMS51"}, {"N42", "ICMS53"}};

// The caller chooses the letter case: situations are matched exactly, field names in any case.
bool Contem(const std::vector<const char*>& lista, const QString& valor, Qt::CaseSensitivity caso) {
    for (const char* c : lista)
        if (valor.compare(QLatin1String(c), caso) == 0) return true;
    return false;
}

// A group with no situations is the one shared by all groups of its tax. Only the "IPI" row is
// built that way, so ICMS, PIS and COFINS get nullptr. Giving another row an empty situation list
// would turn it into a shared group.
const GrupoImpostoItem* GrupoComum(const char* tributo) {
    for (const GrupoImpostoItem& g : GruposImpostoItem())
        if (g.situacoes.empty() && qstrcmp(g.tributo, tributo) == 0) return &g;
    return nullptr;
}

}  // namespace

// The table is built on the first call and not changed afterwards, so the pointers that
// GrupoDaSituacao and GrupoComum return into it stay valid while the program runs.
const std::vector<GrupoImpostoItem>& GruposImpostoItem() {
    // The same situation can appear under several taxes ("01" is in PIS, COFINS and IPI), so a
    // search has to match the tax as well. Within ICMS, 10, 41, 60 and 90 also appear in ICMSPart
    // or ICMSST; the closing true on those two rows keeps them out of the search by situation.
    static const std::vector<GrupoImpostoItem> grupos = {
        {"ICMS", "ICMS00", {"00"}, {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "pFCP", "vFCP"}},
        {"ICMS", "ICMS02", {"02"}, {"orig", "CST", "qBCMono", "adRemICMS", "vICMSMono"}},
        {"ICMS", "ICMS10", {"10"}, {"orig",     "CST",      "modBC",  "vBC",          "pICMS",
                                    "vICMS",    "vBCFCP",   "pFCP",   "vFCP",         "modBCST",
                                    "pMVAST",   "pRedBCST", "vBCST",  "pICMSST",      "vICMSST",
                                    "vBCFCPST", "pFCPST",   "vFCPST", "vICMSSTDeson", "motDesICMSST"}},
        {"ICMS",
         "ICMS15",
         {"15"},
         {"orig", "CST", "qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten",
          "vICMSMonoReten", "pRedAdRem", "motRedAdRem"}},
        {"ICMS",
         "ICMS20",
         {"20"},
         {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "vBCFCP", "pFCP", "vFCP", "vICMSDeson",
          "motDesICMS", "indDeduzDeson"}},
        {"ICMS",
         "ICMS30",
         {"30"},
         {"orig", "CST", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST",
          "vFCPST", "vICMSDeson", "motDesICMS", "indDeduzDeson"}},
        {"ICMS", "ICMS40", {"40", "41", "50"}, {"orig", "CST", "vICMSDeson", "motDesICMS", "indDeduzDeson"}},
        {"ICMS",
         "ICMS51",
         {"51"},
         {"orig", "CST", "modBC", "pRedBC", "cBenefRBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif",
          "vICMS", "vBCFCP", "pFCP", "vFCP", "pFCPDif", "vFCPDif", "vFCPEfet"}},
        {"ICMS",
         "ICMS53",
         {"53"},
         {"orig", "CST", "qBCMono", "adRemICMS", "vICMSMonoOp", "pDif", "vICMSMonoDif", "vICMSMono",
          "qBCMonoDif", "adRemICMSDif"}},
        {"ICMS",
         "ICMS60",
         {"60"},
         {"orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet", "pFCPSTRet",
          "vFCPSTRet", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"}},
        {"ICMS", "ICMS61", {"61"}, {"orig", "CST", "qBCMonoRet", "adRemICMSRet", "vICMSMonoRet"}},
        {"ICMS", "ICMS70", {"70"}, {"orig",       "CST",           "modBC",        "pRedBC",
                                    "vBC",        "pICMS",         "vICMS",        "vBCFCP",
                                    "pFCP",       "vFCP",          "modBCST",      "pMVAST",
                                    "pRedBCST",   "vBCST",         "pICMSST",      "vICMSST",
                                    "vBCFCPST",   "pFCPST",        "vFCPST",       "vICMSDeson",
                                    "motDesICMS", "indDeduzDeson", "vICMSSTDeson", "motDesICMSST"}},
        {"ICMS", "ICMS90", {"90"}, {"orig",       "CST",           "modBC",        "vBC",
                                    "pRedBC",     "pICMS",         "vICMS",        "vBCFCP",
                                    "pFCP",       "vFCP",          "modBCST",      "pMVAST",
                                    "pRedBCST",   "vBCST",         "pICMSST",      "vICMSST",
                                    "vBCFCPST",   "pFCPST",        "vFCPST",       "vICMSDeson",
                                    "motDesICMS", "indDeduzDeson", "vICMSSTDeson", "motDesICMSST"}},
        {"ICMS",
         "ICMSPart",
         {"10", "90"},
         {"orig", "CST", "modBC", "vBC", "pRedBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST", "vBCST",
          "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "pBCOp", "UFST"},
         true},
        {"ICMS",
         "ICMSST",
         {"41", "60"},
         {"orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet", "pFCPSTRet",
          "vFCPSTRet", "vBCSTDest", "vICMSSTDest", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"},
         true},
        {"ICMS", "ICMSSN101", {"101"}, {"orig", "CSOSN", "pCredSN", "vCredICMSSN"}},
        {"ICMS", "ICMSSN102", {"102", "103", "300", "400"}, {"orig", "CSOSN"}},
        {"ICMS",
         "ICMSSN201",
         {"201"},
         {"orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST",
          "pFCPST", "vFCPST", "pCredSN", "vCredICMSSN"}},
        {"ICMS",
         "ICMSSN202",
         {"202", "203"},
         {"orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST",
          "pFCPST", "vFCPST"}},
        {"ICMS",
         "ICMSSN500",
         {"500"},
         {"orig", "CSOSN", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet", "pFCPSTRet",
          "vFCPSTRet", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"}},
        {"ICMS",
         "ICMSSN900",
         {"900"},
         {"orig", "CSOSN", "modBC", "vBC", "pRedBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST",
          "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "pCredSN", "vCredICMSSN"}},
        {"PIS", "PISAliq", {"01", "02"}, {"CST", "vBC", "pPIS", "vPIS"}},
        {"PIS", "PISQtde", {"03"}, {"CST", "qBCProd", "vAliqProd", "vPIS"}},
        {"PIS", "PISNT", {"04", "05", "06", "07", "08", "09"}, {"CST"}},
        {"PIS",
         "PISOutr",
         {"49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63",
          "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"},
         {"CST", "vBC", "pPIS", "qBCProd", "vAliqProd", "vPIS"}},
        {"COFINS", "COFINSAliq", {"01", "02"}, {"CST", "vBC", "pCOFINS", "vCOFINS"}},
        {"COFINS", "COFINSQtde", {"03"}, {"CST", "qBCProd", "vAliqProd", "vCOFINS"}},
        {"COFINS", "COFINSNT", {"04", "05", "06", "07", "08", "09"}, {"CST"}},
        {"COFINS",
         "COFINSOutr",
         {"49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63",
          "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"},
         {"CST", "vBC", "pCOFINS", "qBCProd", "vAliqProd", "vCOFINS"}},
        {"IPI", "IPITrib", {"00", "49", "50", "99"}, {"CST", "vBC", "pIPI", "qUnid", "vUnid", "vIPI"}},
        {"IPI", "IPINT", {"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"}, {"CST"}},
        {"IPI", "IPI", {}, {"CNPJProd", "cSelo", "qSelo", "cEnq"}},
    };
    return grupos;
}

// Returns the first row that fits, so two rows of one tax must not share a situation unless one of
// them is marked porCasoProprio. ICMS "10" gives ICMS10 and not ICMSPart; "41" gives ICMS40 and
// not ICMSST.
const GrupoImpostoItem* GrupoDaSituacao(const QString& tributo, const QString& situacao) {
    // Blanks around the value are forgiven, but the digits must match as text: "0" does not select
    // the group of "00".
    const QString s = situacao.trimmed();
    if (s.isEmpty()) return nullptr;
    for (const GrupoImpostoItem& g : GruposImpostoItem())
        if (!g.porCasoProprio && tributo == QLatin1String(g.tributo) &&
            Contem(g.situacoes, s, Qt::CaseSensitive))
            return &g;
    return nullptr;
}

// Reads all the lines in one pass. A tax whose line is missing keeps an empty situation, and when
// a name is repeated the last value stays.
SituacoesImpostoItem SituacoesDasLinhas(const QStringList& linhas) {
    SituacoesImpostoItem s;
    // Held apart until every line is read, because the choice between them needs both and the
    // lines may come in any order. A CST of "00" wins; without a CST that selects a group, a CSOSN
    // of "102" becomes the ICMS situation.
    QString cst, csosn;
    for (const QString& linha : linhas) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Skips a line without "=" and one with nothing before it.
        if (igual <= 0) continue;
        const QString nome = linha.left(igual);
        const QString valor = linha.mid(igual + 1).trimmed();
        if (nome.compare(QLatin1String("CST_N12"), Qt::CaseInsensitive) == 0)
            cst = valor;
        else if (nome.compare(QLatin1String("CSOSN_N12a"), Qt::CaseInsensitive) == 0)
            csosn = valor;
        else if (nome.compare(QLatin1String("CST_O09"), Qt::CaseInsensitive) == 0)
            s.ipi = valor;
        else if (nome.compare(QLatin1String("CST_Q06"), Qt::CaseInsensitive) == 0)
            s.pis = valor;
        else if (nome.compare(QLatin1String("CST_S06"), Qt::CaseInsensitive) == 0)
            s.cofins = valor;
    }
    // The simplified regime writes no CST; a CST that selects a group is the item's situation.
    s.icms = GrupoDaSituacao(QStringLiteral("ICMS"), cst) ? cst : csosn;
    return s;
}

// The id's letters give the tax, the tax's situation gives the group, and the group's field list
// decides. The ids tied to one group are checked before that list, and the fields shared by the
// tax after it.
bool CampoTX2NoGrupo(const QString& nome, const SituacoesImpostoItem& situacoes) {
    const NomeTX2 n = Decompoe(nome);
    const char* tributo = TributoDasLetras(n.letras);
    if (!tributo) return true;
    const QString t = QLatin1String(tributo);
    const QString& situacao = t == QLatin1String("ICMS")  ? situacoes.icms
                              : t == QLatin1String("IPI") ? situacoes.ipi
                              : t == QLatin1String("PIS") ? situacoes.pis
                                                          : situacoes.cofins;
    const GrupoImpostoItem* grupo = GrupoDaSituacao(t, situacao);
    // A tax whose situation selects no group loses all its lines. Without a usable CST_O09, for
    // example, even the shared IPI fields such as cEnq are refused.
    if (!grupo) return false;
    // Must come before the field list, which would accept pDif under either id.
    for (const IdDeUmGrupo& u : kIdsDeUmGrupo)
        if (n.id.compare(QLatin1String(u.id), Qt::CaseInsensitive) == 0 && qstrcmp(grupo->nome, u.grupo) != 0)
            return false;
    if (Contem(grupo->campos, n.campo, Qt::CaseInsensitive)) return true;
    // The IPI framing, seal and producer go with either IPI group.
    const GrupoImpostoItem* comum = GrupoComum(tributo);
    // With IPI situation 53 the group is IPINT, which holds only CST; cEnq is still accepted
    // through the shared group, while vIPI is in neither and is refused. The other three taxes
    // have no shared group and end in false.
    return comum && Contem(comum->campos, n.campo, Qt::CaseInsensitive);
}

// Works in two passes, because a field may stand before the CST that decides whether it stays.
// With CST_N12=40 a vBC_N15 line is dropped, while the CST line stays since ICMS40 lists CST. A
// CSOSN line next to a CST that selected the group is dropped too, as no CST group lists CSOSN.
QStringList LinhasNosGruposDoItem(const QStringList& linhas) {
    const SituacoesImpostoItem situacoes = SituacoesDasLinhas(linhas);
    QStringList mantidas;
    for (const QString& linha : linhas) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Lines without a name before "=" are not judged and pass through unchanged.
        if (igual > 0 && !CampoTX2NoGrupo(linha.left(igual), situacoes)) continue;
        mantidas << linha;
    }
    return mantidas;
}
