// The checks of the fiscal codes (CFOP, ICMS, IPI, PIS/COFINS) typed or chosen on the third-generation
// import screen's item rows, and the remittance note.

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

namespace {

// The first character of a CFOP read as a number and written back as text.
QString PrimeiroDigito(const QString& cfop) {
    // Going through a number drops blanks and leading zeros, and the 'f' format without decimals
    // keeps exponents out of the text. "5102" becomes 5102 and gives "5". Text that is no number
    // falls back to 0 and gives "0", which matches none of the digits tested below.
    const double n = TextoParaNumero(cfop, 0);
    return QString::number(n, 'f', 0).left(1);
}

}  // namespace

// ---- Checks of the fiscal codes ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaRegraCFOP() {
    // Both results are cleared first, so each early return below leaves "no rule" behind instead
    // of the rule of a row checked before. RxMemoryDataCfopParaValidate reads them right after
    // this call.
    ExisteRegraNFE = false;
    SQLRegraCFOPNFE.clear();
    // The second generation applies the first-digit rule to a CT-e as well; the first knows none.
    if (primeiraGeracao_) return;
    // The supplier's CFOP is read from the current item row, so the dataset must be open and hold
    // a row.
    if ((TipoDocumento != QLatin1String("NFe") && !segundaGeracao_) || !RxMemoryData.Active() || RxMemoryData.IsEmpty()) return;
    // The supplier's exit digit is turned into the entry digit: 5 to 1, 6 to 2, 7 to 3. A CfopDe
    // of 6102 therefore lists the entry natures whose code starts with 2.
    const QString digito = PrimeiroDigito(RxMemoryData.FieldByName(QStringLiteral("CfopDe"))->AsString());
    QString entrada;
    if (digito == QLatin1String("5")) entrada = QStringLiteral("1");
    else if (digito == QLatin1String("6")) entrada = QStringLiteral("2");
    else if (digito == QLatin1String("7")) entrada = QStringLiteral("3");
    // With another first digit, or a blank CfopDe, no rule is set, and the caller falls back to
    // its check by nature type.
    if (entrada.isEmpty()) return;
    // Flag and text are set together. The alias "Código" is part of the contract:
    // RxMemoryDataCfopParaValidate wraps this text as a subquery and filters on X."Código", so
    // renaming it breaks that count.
    ExisteRegraNFE = true;
    // The digit is one of three literals of the code, never a typed text.
    SQLRegraCFOPNFE = QStringLiteral("SELECT N.CODIGO_NATUREZA_OPERACAO \"Código\", N.NOME \"Descrição\"\n"
                                     "  FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
                                     " WHERE N.OPERACAO = 'E' AND SUBSTR(TO_CHAR(N.CODIGO_NATUREZA_OPERACAO), 1, 1) = '") +
                      entrada + QStringLiteral("'\n ORDER BY N.CODIGO_NATUREZA_OPERACAO");
}

// Compares first digits alone and returns quietly when they agree; a mismatch leaves through erro,
// by Abort in the second generation and by an exception with the note number otherwise. The caller
// comes here after its own lookup has found nothing, to give a more exact reason than "not
// registered".
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaCFOPOperacao(const QString& CfopDe, const QString& CfopPara) {
    const QString de = PrimeiroDigito(CfopDe);
    const QString para = PrimeiroDigito(CfopPara);
    static const QString textoA = QStringLiteral(
        " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Dentro do Estado! Por favor, verifique!");
    static const QString textoB = QStringLiteral(
        " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Fora do Estado! Por favor, verifique!");
    static const QString textoC = QStringLiteral(
        " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização em Exportação! Por favor, verifique!");
    auto erro = [&](const QString& texto) {
        // The second generation warns without nNF and stops silently.
        if (segundaGeracao_) {
            ui::MessageDlg(QStringLiteral("O CFOP informado ") + CfopPara + texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
        throw rtl::Exception(nNF + QStringLiteral(" - O CFOP informado ") + CfopPara + texto);
    };
    // The second generation applies the first-digit rows to a CT-e too.
    if (TipoDocumento == QLatin1String("NFe") || segundaGeracao_) {
        // Each supplier digit accepts one entry digit. CfopDe 5102 with CfopPara 2102 gives "5"
        // and "2" and is refused with textoA, while 6102 with 2102 passes all three tests.
        if (de == QLatin1String("5") && para != QLatin1String("1")) erro(textoA);
        if (de == QLatin1String("6") && para != QLatin1String("2")) erro(textoB);
        if (de == QLatin1String("7") && para != QLatin1String("3")) erro(textoC);
        // A supplier CFOP starting with another digit passes here without a message, and the state
        // comparison below is not reached for these documents.
        return;
    }
    // A destination state and entry category listed in the exception table lift the state
    // comparison altogether. The category comes from the screen's edit, with 0 as the fallback for
    // text that is no number.
    if (vPermiteTrasporteInterestadual == 1) {
        data::Query x(&Data_Base());
        x.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP\n"
                                       " WHERE UF = :UF AND SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
        x.ParamByName(QStringLiteral("UF"))->SetAsString(UfDestinatario);
        x.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
        x.Open();
        if (x.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return;
    }
    // The remaining documents are judged by the states, not by the supplier's CFOP: equal states
    // require an entry code starting with 1, different states one starting with 2. With both
    // states equal, 2353 is refused with textoA. A code starting with 3 is refused either way.
    if (UF == UfDestinatario) {
        if (para != QLatin1String("1")) erro(textoA);
    } else if (para != QLatin1String("2")) {
        erro(textoB);
    }
}

// Checks a typed entry CFOP in three stages: the count query is built from the first-digit rule or
// from the nature type, a count above zero accepts the code, and otherwise validaCFOPOperacao gets
// the chance to explain the refusal before the general message. The first generation leaves early
// with a check of its own.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCfopParaValidate(data::Field& sender) {
    data::Query f(&Data_Base());
    // One CNPJ may have several supplier rows; the ordering makes the lowest supplier code decide
    // the state, so repeated checks give the same answer.
    f.SQL().SetText(QStringLiteral("SELECT CODIGO_FORNECEDOR, UF FROM VELDA_MAT.FORNECEDOR WHERE CGC = :CGC ORDER BY CODIGO_FORNECEDOR"));
    f.ParamByName(QStringLiteral("CGC"))->SetAsString(CNPJEmitente);
    f.Open();
    // An unknown supplier gives an empty state, which both comparisons below treat as outside the
    // company's state ("FE").
    const QString ufFornecedor = f.IsEmpty() ? QString() : f.FieldByName(QStringLiteral("UF"))->AsString();
    // A Confere of zero switches the whole check off, for every generation.
    if (Confere == 0) return;
    const QString cfop = sender.AsString().trimmed();
    if (primeiraGeracao_) {
        // Only the entry natures of the supplier's side: "DE" within the company's state, else "FE".
        if (cfop.isEmpty()) return;
        data::Query e(&Data_Base());
        e.SQL().SetText(QStringLiteral("SELECT UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        e.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        e.Open();
        const QString ufEmpresa = e.IsEmpty() ? QString() : e.FieldByName(QStringLiteral("UF"))->AsString();
        data::Query n(&Data_Base());
        n.SQL().SetText(QStringLiteral("SELECT N.CST_PADRAO_IPI FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
                                       " WHERE N.OPERACAO = 'E' AND N.CODIGO_NATUREZA_OPERACAO = :CFOP AND N.TIPO_NATUREZA = :TIPO_NATUREZA"));
        // The fallback of -1 is no CFOP, so text that cannot be read as a number finds no nature
        // and is refused like an unknown code.
        n.ParamByName(QStringLiteral("CFOP"))->SetAsFloat(TextoParaNumero(cfop, -1));
        n.ParamByName(QStringLiteral("TIPO_NATUREZA"))
            ->SetAsString(!ufFornecedor.isEmpty() && ufFornecedor == ufEmpresa ? QStringLiteral("DE") : QStringLiteral("FE"));
        n.Open();
        // The next line reads a field of the found row, so Recusa has to leave the method here.
        if (n.IsEmpty()) Recusa(QStringLiteral("CFOP inválido."), QStringLiteral("CFOP"));
        const QString ipi = n.FieldByName(QStringLiteral("CST_PADRAO_IPI"))->AsString().trimmed();
        // The nature's default IPI code replaces the row's IpiPara. A nature without a default
        // leaves the present code as it is.
        if (!ipi.isEmpty()) RxMemoryData.FieldByName(QStringLiteral("IpiPara"))->SetAsString(ipi);
        return;
    }
    // The rule is rebuilt at each check because it depends on the CfopDe of the current row, which
    // can differ from item to item.
    montaRegraCFOP();
    data::Query q(&Data_Base());
    QString sql;
    // Both branches leave a query that returns QTDE and has a :CFOP parameter, so the binding and
    // the test further down serve either one.
    if (ExisteRegraNFE) {
        sql = QStringLiteral("SELECT COUNT(*) QTDE FROM (") + SQLRegraCFOPNFE + QStringLiteral(") X WHERE X.\"Código\" = :CFOP");
        q.SQL().SetText(sql);
    } else {
        data::Query e(&Data_Base());
        e.SQL().SetText(QStringLiteral("SELECT UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        e.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        e.Open();
        const QString ufEmpresa = e.IsEmpty() ? QString() : e.FieldByName(QStringLiteral("UF"))->AsString();
        // An exception for this state and category removes the nature-type condition, and any
        // registered entry nature is then accepted, whether "DE" or "FE".
        bool excecao = false;
        if (vPermiteTrasporteInterestadual == 1) {
            data::Query x(&Data_Base());
            x.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP\n"
                                           " WHERE UF = :UF AND SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
            x.ParamByName(QStringLiteral("UF"))->SetAsString(UfDestinatario);
            x.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
            x.Open();
            excecao = x.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
        }
        sql = QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
                             " WHERE N.OPERACAO = 'E' AND N.CODIGO_NATUREZA_OPERACAO = :CFOP");
        if (!excecao) sql += QStringLiteral(" AND N.TIPO_NATUREZA = :TIPO_NATUREZA");
        q.SQL().SetText(sql);
        // The parameter is bound under the same condition that put it into the text, since with an
        // exception the statement has no :TIPO_NATUREZA.
        if (!excecao) {
            // Two empty states would compare as equal, so both must be filled before the operation
            // counts as within the state.
            const bool mesmoEstado = !ufFornecedor.isEmpty() && !ufEmpresa.isEmpty() && ufFornecedor == ufEmpresa;
            q.ParamByName(QStringLiteral("TIPO_NATUREZA"))->SetAsString(mesmoEstado ? QStringLiteral("DE") : QStringLiteral("FE"));
        }
    }
    // A cleared CFOP is accepted without running the query.
    if (cfop.isEmpty()) return;
    q.ParamByName(QStringLiteral("CFOP"))->SetAsFloat(TextoParaNumero(cfop, -1));
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return;
    // If the first digits already disagree, this call ends the check with its specific message.
    // For a CfopDe of 5102 and a CfopPara of 1999 that is not in the table, the digits agree, the
    // call returns, and the general message below is shown.
    validaCFOPOperacao(RxMemoryData.FieldByName(QStringLiteral("CfopDe"))->AsString(), cfop);
    ui::MessageDlg(QStringLiteral("CFOP Inválido, ou não cadastrado!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Runs one of the situation queries below, each of which must take :CODIGO and return
// CODIGO_TIPO_TRIBUTACAO. A missing code returns 0, so callers that must tell "not found" from a
// type stored as 0 look at existe.
int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoTributacao(const QString& sql, const QString& codigo, bool& existe) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    existe = !q.IsEmpty();
    return existe ? q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() : 0;
}

namespace {

// The ICMS table is read by code alone, whereas the IPI and PIS/COFINS texts below also require
// OPERACAO = 'E', so a code registered for another operation counts as missing there.
const QString kSqlIcms = QStringLiteral(
    "SELECT CODIGO_TIPO_TRIBUTACAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO");
const QString kSqlIpi = QStringLiteral(
    "SELECT CODIGO_TIPO_TRIBUTACAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO AND OPERACAO = 'E'");
// Each rate is the non-cumulative one, else the cumulative one, else 0. For tribution type 1 the
// last step yields NULL instead, which lets RxMemoryDataCofinsParaValidate tell "no rate
// registered" (keep the row's rate) from a real zero (write 0).
const QString kSqlPisCofins = QStringLiteral(
    "SELECT CODIGO_TIPO_TRIBUTACAO,\n"
    "       NVL(ALIQ_PIS_NAO_CUMULATIVO, NVL(ALIQ_PIS_CUMULATIVO, CASE WHEN CODIGO_TIPO_TRIBUTACAO = 1 THEN NULL ELSE 0 END)) ALIQ_PIS,\n"
    "       NVL(ALIQ_COFINS_NAO_CUMULATIVO, NVL(ALIQ_COFINS_CUMULATIVO, CASE WHEN CODIGO_TIPO_TRIBUTACAO = 1 THEN NULL ELSE 0 END)) ALIQ_COFINS\n"
    "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND OPERACAO = 'E'");

}  // namespace

// A typed situation code that the situation table does not hold is refused with "<tax> inválido.", while
// the codes are checked.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RecusaSituacaoInexistente(const QString& sql, data::Field& sender,
                                                                          const QString& imposto) {
    if (Confere == 0) return;
    const QString codigo = sender.AsString().trimmed();
    // Clearing the code is allowed; it is the Change handlers that decide what a blank code does
    // to the rate.
    if (codigo.isEmpty()) return;
    bool existe = false;
    // The returned type is not needed here, just whether the code exists.
    TipoTributacao(sql, codigo, existe);
    if (existe) return;
    ui::MessageBox((segundaGeracao_ ? PrefixoNota() : QString()) + imposto + QStringLiteral(" inválido."), imposto,
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIcmsParaValidate(data::Field& sender) {
    RecusaSituacaoInexistente(kSqlIcms, sender, QStringLiteral("ICMS"));
}

// Runs on a changed code and adjusts the rate, while the Validate handler above deals with the
// code's existence. Outside a CT-e the rate is locked but its value stays.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIcmsParaChange(data::Field& sender) {
    if (primeiraGeracao_) return;  // the first generation locks and clears no rate
    if (TipoDocumento != QLatin1String("CTe")) {
        SomenteLeitura("AliquotaIcms", true);
        return;
    }
    bool existe = false;
    // A blank or unknown code returns type 0 and so takes this branch: the rate is set to zero and
    // locked. Type 1 alone leaves the rate open for typing.
    if (TipoTributacao(kSqlIcms, sender.AsString().trimmed(), existe) != 1) {
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("AliquotaIcms"))->SetAsFloat(0);
        SomenteLeitura("AliquotaIcms", true);
    } else {
        SomenteLeitura("AliquotaIcms", false);
    }
}

// A reduction is accepted for the ICMS codes 020 and 070, compared as three-character text, so
// "20" does not qualify. An empty texto means the entry passed, and an empty reduction is accepted
// whatever the code.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(QVariant& DisplayValue,
                                                                                                   QString&, bool&) {
    if (!DisplayValue.isValid() || DisplayValue.toString().trimmed().isEmpty()) return;
    const QString icms = RxMemoryData.FieldByName(QStringLiteral("IcmsPara"))->AsString().trimmed();
    QString texto;
    if (icms.isEmpty())
        texto = QStringLiteral("Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!");
    else if (icms != QLatin1String("020") && icms != QLatin1String("070"))
        texto = QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!");
    if (texto.isEmpty()) return;
    // An automatic run gets the reason as an exception, before any dialog could wait for an
    // answer.
    if (Automatica()) throw rtl::Exception(texto);
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    EditaItem();
    // The refused reduction is removed from the row and the grid moves to the ICMS code, the value
    // that has to be settled before a reduction can be typed.
    RxMemoryData.FieldByName(QStringLiteral("ReducaoIcms"))->Clear();
    cxGrid1DBBandedTableView1->SetSelectedField(RxMemoryData.FieldByName(QStringLiteral("IcmsPara")));
    // The message is shown: the edit is refused without a second one.
    DisplayValue = QVariant();
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIpiParaValidate(data::Field& sender) {
    RecusaSituacaoInexistente(kSqlIpi, sender, QStringLiteral("IPI"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIpiParaChange(data::Field& sender) {
    // With checks off the method leaves before the locking too, unlike the ICMS handler, which
    // does not look at Confere.
    if (Confere == 0) return;
    const QString codigo = sender.AsString().trimmed();
    bool existe = false;
    const int tipo = TipoTributacao(kSqlIpi, codigo, existe);
    // A blank code is not refused. It goes on with type 0, so on a CT-e the IPI rate is zeroed and
    // locked.
    if (!existe && !codigo.isEmpty()) Recusa(QStringLiteral("IPI inválido."), QStringLiteral("IPI"));
    if (primeiraGeracao_) return;  // only the check
    if (TipoDocumento != QLatin1String("CTe")) {
        SomenteLeitura("AliquotaIPI", true);
    } else if (tipo != 1) {
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("AliquotaIPI"))->SetAsFloat(0);
        SomenteLeitura("AliquotaIPI", true);
    } else {
        SomenteLeitura("AliquotaIPI", false);
    }
}

// One code serves both PIS and COFINS. Once it is found, its registered rates are copied to the
// row, and a missing calculation base is filled from the net product value.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCofinsParaValidate(data::Field& sender) {
    if (Confere == 0) return;
    const QString codigo = sender.AsString().trimmed();
    data::Query q(&Data_Base());
    q.SQL().SetText(kSqlPisCofins);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        // A blank code normally finds no row and leaves here, before any rate or base is touched.
        if (codigo.isEmpty()) return;
        ui::MessageBox((segundaGeracao_ ? PrefixoNota() : QString()) + QStringLiteral("PIS/Cofins inválido."),
                       QStringLiteral("PIS/Cofins"), ui::MB_OK | ui::MB_ICONINFORMATION);
        rtl::Abort();
    }
    // The second generation only checks the code: the row's rates and bases stay.
    if (segundaGeracao_) return;
    EditaItem();
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    const QVariant pis = q.FieldByName(QStringLiteral("ALIQ_PIS"))->Value();
    // NULL means that no rate is registered for a type 1 code, and the row keeps the rate it has.
    if (!pis.isNull()) {
        campo("AliquotaPis")->SetAsFloat(pis.toDouble());
        // The base is filled just when it is still zero and the new rate is positive. With a net
        // value of 1000 and a rate of 1.65, a zero base becomes 1000, a base of 800 stays 800, and
        // a rate of 0 leaves a zero base at zero.
        if (campo("BaseCalculoPIS")->AsFloat() == 0 && campo("AliquotaPis")->AsFloat() > 0)
            campo("BaseCalculoPIS")->SetAsFloat(campo("ProdutoValorLiquido")->AsFloat());
    }
    const QVariant cofins = q.FieldByName(QStringLiteral("ALIQ_COFINS"))->Value();
    // COFINS is decided apart from PIS, so one rate can be replaced while the other is kept.
    if (!cofins.isNull()) {
        campo("AliquotaCofins")->SetAsFloat(cofins.toDouble());
        if (campo("BaseCalculoCofins")->AsFloat() == 0 && campo("AliquotaCofins")->AsFloat() > 0)
            campo("BaseCalculoCofins")->SetAsFloat(campo("ProdutoValorLiquido")->AsFloat());
    }
}

// Locks or opens the PIS and COFINS rates as a pair, by the same rule as the ICMS handler: locked
// outside a CT-e, open for type 1 on a CT-e, zeroed and locked for the rest.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCofinsParaChange(data::Field& sender) {
    if (primeiraGeracao_) return;  // the first generation locks and clears no rate
    if (TipoDocumento != QLatin1String("CTe")) {
        SomenteLeitura("AliquotaPis", true);
        SomenteLeitura("AliquotaCofins", true);
    } else {
        bool existe = false;
        data::Query q(&Data_Base());
        q.SQL().SetText(kSqlPisCofins);
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(sender.AsString().trimmed());
        q.Open();
        existe = !q.IsEmpty();
        // The existence test must come first, because the type can be read only from a found row.
        if (!existe || q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() != 1) {
            EditaItem();
            RxMemoryData.FieldByName(QStringLiteral("AliquotaCofins"))->SetAsFloat(0);
            RxMemoryData.FieldByName(QStringLiteral("AliquotaPis"))->SetAsFloat(0);
            SomenteLeitura("AliquotaPis", true);
            SomenteLeitura("AliquotaCofins", true);
        } else {
            SomenteLeitura("AliquotaPis", false);
            SomenteLeitura("AliquotaCofins", false);
        }
    }
    // This comes last so that the permission overrides the locks set by either branch. It reopens
    // the cells but does not bring back rates that were just set to zero.
    if (permiteAlterarAliqPISCOFINS) {
        SomenteLeitura("AliquotaPis", false);
        SomenteLeitura("AliquotaCofins", false);
    }
}

// Turns the typed remittance number into the key of the outgoing note, SequencialNotaSaida, and
// keeps the two in step: a blank or refused number clears the key.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataNotaRemessaValidate(data::Field& sender) {
    const QString numero = sender.AsString().trimmed();
    if (numero.isEmpty()) {
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("SequencialNotaSaida"))->Clear();
        return;
    }
    data::Query q(&Data_Base());
    // The number alone does not settle the match. The note must belong to a storage-remittance
    // category, its client must be the same entity as the supplier, and it must contain the row's
    // material. If several notes qualify, the ordering makes the lowest key win.
    q.SQL().SetText(QStringLiteral(
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NS, VELDA_VEN.CATEGORIA_PEDIDO CP, VELDA_FIN.CLIENTE C, VELDA_MAT.FORNECEDOR F\n"
        " WHERE NS.NOTA_SAIDA = :NOTA_SAIDA AND NS.SITUACAO = 'I'\n"
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO AND CP.REMESSA_ARMAZENAGEM = 1\n"
        "   AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        "   AND C.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I, VELDA_VEN.PRODUTO P\n"
        "                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "                  AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
        " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("NOTA_SAIDA"))->SetAsFloat(TextoParaNumero(numero, 0));
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigo_fornecedor);
    // The search depends on the row's ProdutoPara, so the product has to be mapped first; without
    // one the material is 0.
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(
        TextoParaNumero(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString(), 0));
    q.Open();
    // Called before the test because both outcomes write SequencialNotaSaida.
    EditaItem();
    if (q.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Nota Remessa inválido ou não localizada."), QStringLiteral("Nota Remessa"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        // The key is cleared before Abort leaves the method; otherwise the row would keep the link
        // to the previously accepted note.
        RxMemoryData.FieldByName(QStringLiteral("SequencialNotaSaida"))->Clear();
        rtl::Abort();
    }
    RxMemoryData.FieldByName(QStringLiteral("SequencialNotaSaida"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
}

// ---- Buttons of the fiscal-code cells: a chosen code goes through its check ----

namespace {

// Writes a chosen code into the current row and posts it. An empty choice or an empty dataset
// changes nothing. Edit is called just from the browse state, so a row already being edited or
// inserted keeps its pending values, and an exception raised while the field is written skips the
// Post.
void GravaEscolha(data::MemoryDataset& m, const char* campo, const QString& valor) {
    if (valor.isEmpty() || m.IsEmpty()) return;
    if (m.State() == data::dsBrowse) m.Edit();
    m.FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    m.Post();
}

}  // namespace

// The four tax buttons share this pattern: nothing happens while taxes are set automatically, and
// the number passed to abrePesquisaCodigo selects the search, 1 here and 2 to 4 for ICMS, IPI and
// PIS/COFINS.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column8PropertiesButtonClick(ui::Component* sender) {
    if (!sender || vImpostoEntradaAutomatico) return;
    GravaEscolha(RxMemoryData, "CfopPara", abrePesquisaCodigo(1));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column10PropertiesButtonClick(ui::Component* sender) {
    if (!sender || vImpostoEntradaAutomatico) return;
    GravaEscolha(RxMemoryData, "IcmsPara", abrePesquisaCodigo(2));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column12PropertiesButtonClick(ui::Component* sender) {
    if (!sender || vImpostoEntradaAutomatico) return;
    GravaEscolha(RxMemoryData, "IpiPara", abrePesquisaCodigo(3));
}

// The choice goes to CofinsPara, the code that the handlers above use for PIS as well.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column14PropertiesButtonClick(ui::Component* sender) {
    if (!sender || vImpostoEntradaAutomatico) return;
    GravaEscolha(RxMemoryData, "CofinsPara", abrePesquisaCodigo(4));
}

// vImpostoEntradaAutomatico is not consulted here, so a remittance note can be chosen even while
// the tax codes are automatic.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(ui::Component* sender) {
    if (!sender) return;
    GravaEscolha(RxMemoryData, "NotaRemessa", abrePesquisaCodigo(10));
}

