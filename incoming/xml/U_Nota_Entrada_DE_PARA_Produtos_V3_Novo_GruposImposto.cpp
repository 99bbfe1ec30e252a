// The tax groups of a supplier document's item (ICMS, IPI, PIS, COFINS) read by the third-generation
// import screen for the item's mapping proposal.

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Preview.h"
#include "platform/report/Report.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Copies the tax data of one document item out of its XML into the form's text members. A reader
// first empties its members, then looks through the alternative groups the layout allows and takes
// the one whose situation code is filled, so an item without that tax ends with blanks and not
// with the previous item's values. Values stay text; nothing is converted to numbers here. PIS and
// COFINS share one helper, while ICMS has separate readers for NF-e and CT-e that fill the same
// members, so the last one called decides what they hold.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoICMSNFe(const TNoXML& icms) {
    AliquotaICMS.clear(); BaseICMS.clear(); ValorICMS.clear(); AliquotaICMSReducao.clear();
    AliquotaICMSST.clear(); BaseICMSST.clear(); ValorICMSST.clear(); AliquotaICMSReducaoST.clear();
    CstICMS.clear();
    // Maps one ICMS group to the elements that feed the members. A null name means the group has
    // no source for that member, which then stays blank.
    struct Variante {
        const char* nome;
        bool csosn;
        const char *aliq, *base, *valor, *reducao, *aliqST, *baseST, *valorST, *reducaoST;
    };
    // The rows are filled by position, so a new element name must stand in the column of the
    // member it feeds. ICMS60 and ICMSSN102 name no element at all: such an item yields only its
    // code.
    static const Variante variantes[] = {
        {"ICMS00", false, "pICMS", "vBC", "vICMS", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMS10", false, "pICMS", "vBC", "vICMS", nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMS20", false, "pICMS", "vBC", "vICMS", "pRedBC", nullptr, nullptr, nullptr, nullptr},
        {"ICMS30", false, nullptr, nullptr, nullptr, nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMS40", false, nullptr, nullptr, "vICMSDeson", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMS51", false, "pICMS", "vBC", "vICMS", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMS60", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMS70", false, "pICMS", "vBC", "vICMS", "pRedBC", "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMS90", false, "pICMS", "vBC", "vICMS", nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMSSN101", true, "pCredSN", nullptr, "vCredICMSSN", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMSSN102", true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        // The layout's 201 and 202 (also CSOSN 203) carry the ST their issuer charged: its base, rate and value.
        {"ICMSSN201", true, "pCredSN", nullptr, "vCredICMSSN", nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMSSN202", true, nullptr, nullptr, nullptr, nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMSSN500", true, nullptr, "vBCSTRet", nullptr, nullptr, nullptr, "vICMSSTRet", nullptr, nullptr},
        {"ICMSSN900", true, "pICMS", "vBC", "vICMS", nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
    };
    for (const Variante& v : variantes) {
        const TNoXML g = icms.No(QString::fromLatin1(v.nome));
        const QString codigo = v.csosn ? g.Texto(QStringLiteral("CSOSN")) : g.Texto(QStringLiteral("CST"));
        // A group that is absent or has no code is passed over. An item carries one ICMS group, so
        // the first code found settles the search.
        if (codigo.isEmpty()) continue;
        // The origin digit goes before a CST but not before a CSOSN: orig 0 with CST 20 gives
        // "020", while CSOSN 101 stays "101".
        CstICMS = v.csosn ? codigo : g.Texto(QStringLiteral("orig")) + codigo;
        // Turns a null column into a blank string, so the assignments below need no test of their
        // own.
        auto le = [&g](const char* e) { return e ? g.Texto(QString::fromLatin1(e)) : QString(); };
        AliquotaICMS = le(v.aliq);
        BaseICMS = le(v.base);
        ValorICMS = le(v.valor);
        // The 2.00 layout's ICMS40 carries its value as vICMS.
        if (primeiraGeracao_ && std::string_view(v.nome) == "ICMS40") ValorICMS = g.Texto(QStringLiteral("vICMS"));
        // The second generation reads no reductions.
        AliquotaICMSReducao = segundaGeracao_ ? QString() : le(v.reducao);
        AliquotaICMSST = le(v.aliqST);
        BaseICMSST = le(v.baseST);
        ValorICMSST = le(v.valorST);
        AliquotaICMSReducaoST = segundaGeracao_ ? QString() : le(v.reducaoST);
        return;
    }
}

// Reads the CT-e counterpart, where the groups sit below an ICMS element of the node passed in.
// The code is stored without an origin digit, unlike the NF-e reader's CST.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoICMSCTe(const TNoXML& imp) {
    AliquotaICMS.clear(); BaseICMS.clear(); ValorICMS.clear(); AliquotaICMSReducao.clear();
    AliquotaICMSST.clear(); BaseICMSST.clear(); ValorICMSST.clear(); AliquotaICMSReducaoST.clear();
    CstICMS.clear();
    const TNoXML icms = imp.No(QStringLiteral("ICMS"));
    for (const char* nome : {"ICMS00", "ICMS20", "ICMS45", "ICMS60", "ICMS90"}) {
        const TNoXML g = icms.No(QString::fromLatin1(nome));
        const QString cst = g.Texto(QStringLiteral("CST"));
        if (cst.isEmpty()) continue;
        CstICMS = cst;
        const QString n = QString::fromLatin1(nome);
        // ICMS45 carries no amounts, so rate, base and value become an explicit "0". ICMS60
        // matches neither branch and leaves them blank, which keeps the two cases apart.
        if (n == QLatin1String("ICMS45")) {
            AliquotaICMS = BaseICMS = ValorICMS = QStringLiteral("0");
        } else if (n != QLatin1String("ICMS60")) {
            AliquotaICMS = g.Texto(QStringLiteral("pICMS"));
            BaseICMS = g.Texto(QStringLiteral("vBC"));
            ValorICMS = g.Texto(QStringLiteral("vICMS"));
            if (n == QLatin1String("ICMS90")) {
                AliquotaICMSST = g.Texto(QStringLiteral("pRedBC"));
                BaseICMSST = g.Texto(QStringLiteral("vBC"));
                ValorICMSST = g.Texto(QStringLiteral("vCred"));
            }
        }
        return;
    }
}

// Tries the non-taxed group first and the taxed one only when that has no code. With neither
// present all four members stay blank.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoIPI(const TNoXML& ipi) {
    AliquotaIPI.clear(); BaseIPI.clear(); ValorIPI_Item.clear(); CstIPI.clear();
    const QString nt = ipi.Texto(QStringLiteral("IPINT/CST"));
    // IPINT holds nothing but the code, so rate, base and value remain blank and not "0".
    if (!nt.isEmpty()) {
        CstIPI = nt;
        return;
    }
    const TNoXML trib = ipi.No(QStringLiteral("IPITrib"));
    // The code is the test for the group's presence; amounts without a CST are not taken.
    if (!trib.Texto(QStringLiteral("CST")).isEmpty()) {
        CstIPI = trib.Texto(QStringLiteral("CST"));
        AliquotaIPI = trib.Texto(QStringLiteral("pIPI"));
        BaseIPI = trib.Texto(QStringLiteral("vBC"));
        ValorIPI_Item = trib.Texto(QStringLiteral("vIPI"));
    }
}

namespace {

// PIS and COFINS groups have the same shape: Aliq, NT, Outr, Qtde.
void LeGrupoPisCofins(const TNoXML& grupo, const QString& prefixo, const QString& taxa, const QString& valorNome,
                      QString& cst, QString& aliquota, QString& base, QString& valor) {
    // The outputs are the form's own members passed by reference, so they are emptied before the
    // search for the case that no group matches.
    cst.clear(); aliquota.clear(); base.clear(); valor.clear();
    for (const QString& sufixo : {QStringLiteral("Aliq"), QStringLiteral("NT"), QStringLiteral("Outr"), QStringLiteral("Qtde")}) {
        // The element name is the tax plus the suffix: "PIS" and "Aliq" give PISAliq, "COFINS" and
        // "NT" give COFINSNT.
        const TNoXML g = grupo.No(prefixo + sufixo);
        const QString c = g.Texto(QStringLiteral("CST"));
        if (c.isEmpty()) continue;
        cst = c;
        // Only these two groups are read for a percentage rate and a vBC. NT falls through both
        // branches and leaves just its code.
        if (sufixo == QLatin1String("Aliq") || sufixo == QLatin1String("Outr")) {
            aliquota = g.Texto(taxa);
            base = g.Texto(QStringLiteral("vBC"));
            valor = g.Texto(valorNome);
        } else if (sufixo == QLatin1String("Qtde")) {
            // Qtde is taxed by quantity, so it gives a value while rate and base stay blank.
            valor = g.Texto(valorNome);
        }
        return;
    }
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoCOFINS(const TNoXML& cofins) {
    LeGrupoPisCofins(cofins, QStringLiteral("COFINS"), QStringLiteral("pCOFINS"), QStringLiteral("vCOFINS"), CstCOFINS,
                     AliquotaCOFINS, BaseCOFINS, ValorCOFINS);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoPIS(const TNoXML& pis) {
    LeGrupoPisCofins(pis, QStringLiteral("PIS"), QStringLiteral("pPIS"), QStringLiteral("vPIS"), CstPIS, AliquotaPIS,
                     BasePIS, ValorPIS);
}

