/*
 * Checks the tax codes of an incoming item against the fiscal tables, opens or locks the matching
 * rate and value controls, and works out tax amounts. The check functions read a code's tax type,
 * report problems in a message box and return whether the caller may go on; several also write
 * zeros or descriptions into the row behind the controls. A release check box decides whether a
 * value can be typed by hand, and its state is settled before the value control is set. The
 * rate-difference functions form a chain: calculation form, rate difference, base, then value,
 * with the arithmetic done by the database.
 */
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"

namespace {

// A released value edit: light yellow, black font.
constexpr ui::TColor kCorLiberado = ui::TColor(0x00AEFFFF);
// Font of a value edit that is not released; LiberaValor pairs it with the button-face background.
constexpr ui::TColor kFonteBloqueado = ui::TColor(0x00808080);

// Returns null for a null control as well as for one not tied to data, which lets the helpers
// below take optional controls without checks of their own.
data::Field* Campo(ui::Control* controle) {
    auto* ligado = dynamic_cast<ui::DataAware*>(controle);
    return ligado ? ligado->Field() : nullptr;
}

// An empty field is not greater than zero.
bool MaiorQueZero(ui::Control* controle) {
    // A missing control or field counts as not greater than zero, so the "must be greater than
    // zero" checks fail for it.
    data::Field* f = Campo(controle);
    return f && !f->IsNull() && f->AsFloat() > 0;
}

// Puts a browsing dataset into edit before the write and leaves one already in edit or insert
// alone. Nothing is posted here: the caller's row simply stays in edit.
void GravaCampo(data::Field* f, const QVariant& valor) {
    if (!f) return;
    data::Dataset* ds = f->DataSet();
    if (ds && ds->State() == data::dsBrowse) ds->Edit();
    f->SetValue(valor);
}

// Also used on the PIS/Cofins value controls, not only on rates.
void HabilitaAliquota(ui::Control* aliquota) {
    if (!aliquota) return;
    aliquota->SetColor(ui::clWindow);
    aliquota->SetEnabled(true);
}

// The tax does not apply: rate and value become 0.
void BloqueiaAliquota(ui::Control* aliquota, ui::Control* valor) {
    // Without a rate control nothing happens at all, and the value is not zeroed either.
    if (!aliquota) return;
    aliquota->SetColor(ui::clMenu);
    aliquota->SetEnabled(false);
    // These writes can open an edit on the row, so merely validating a code may leave the row
    // changed.
    GravaCampo(Campo(aliquota), 0.0);
    GravaCampo(Campo(valor), 0.0);
}

// Locks through read-only and not through the enabled state, so it does not undo a
// SetEnabled(false) made elsewhere.
void LiberaValor(ui::Control* valor, bool libera) {
    if (!valor) return;
    valor->SetReadOnly(!libera);
    valor->SetColor(libera ? kCorLiberado : ui::clBtnFace);
    valor->SetFontColor(libera ? ui::clBlack : kFonteBloqueado);
}

// Call it before reading Checked() to set the value control, because withdrawing the permission
// also clears the box.
void PermiteLiberacao(ui::DBCheckBox* libera, bool permite) {
    if (!libera) return;
    libera->SetEnabled(permite);
    if (!permite && libera->Checked()) {
        libera->SetChecked(false);
        // ValueUnchecked may list several accepted values separated by semicolons; the first is
        // the one stored. With "0;N" the field receives "0".
        GravaCampo(libera->Field(), libera->ValueUnchecked().section(QLatin1Char(';'), 0, 0));
    }
}

void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
}

// Tax data of one CST row. When existe is false the other members hold only their defaults and say
// nothing about the code.
struct LinhaCst {
    bool existe = false;
    QString operacao;
    double tipo = 0, aliquotaZero = 0, diferimento = 0, permitePessoaFisica = 0;
};

// Runs a query that yields a single number and returns its first column. No row gives 0, so a
// caller cannot tell a missing row from a stored zero.
double Numero(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) Q.ParamByName(QLatin1String(nome))->SetValue(valor);
    Q.Open();
    return Q.IsEmpty() ? 0.0 : Q.Fields(0)->AsFloat();
}

}  // namespace

// Gathers candidates from three sources and returns the form of the one with the lowest ORDEM:
// parameter rules (0 to 7), then the exception on the material's fiscal classification (9), then
// the supplier's own setting (10). The more specific the rule, the lower its number: one with
// nature and classification gets 2 and beats one with nature alone, which gets 4.
QString RetornaFormaCalculoDifal(const QString& situacao, const QString& ufOrigem, const QString& ufDestino,
                                 double fornecedor, double material, double categoria,
                                 double naturezaEstabelecimento, double enquadramento, double classificacaoFiscal,
                                 double naturezaOperacao, const QDateTime& data) {
    // The parameter rules take part only when the configuration has a start date and the unified
    // entry note is switched on. Otherwise 'N' removes that branch and only the classification and
    // supplier sources remain.
    data::Query C(&Data_Base());
    C.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN INICIO_IMPOSTO_ENTRADA_AUTO IS NOT NULL AND NVL(ATIVA_NOTA_ENTRADA_UNIFICADA, 0) > 0\n"
        "            THEN 'S' ELSE 'N' END ATIVO FROM VELDA.CONFIG_VELDA"));
    C.Open();
    const QString ativo = C.IsEmpty() ? QStringLiteral("N") : C.FieldByName(QStringLiteral("ATIVO"))->AsString();

    data::Query Q(&Data_Base());
    // Zero means "any" on both sides: a rule with an empty criterion fits every item, and an
    // argument of 0 skips that criterion. States and category have no such escape and must match.
    // Operation nature and CST filter the rules but do not affect ORDEM.
    Q.SQL().SetText(QStringLiteral(
        "SELECT FORMA FROM (\n"
        "  SELECT P.DIFAL_FORMA_CALCULO FORMA,\n"
        "         CASE WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0\n"
        "                   AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 0\n"
        "              WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 THEN 1\n"
        "              WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 2\n"
        "              WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 3\n"
        "              WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 THEN 4\n"
        "              WHEN NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 5\n"
        "              WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 THEN 6\n"
        "              ELSE 7 END ORDEM\n"
        "    FROM VELDA_FIS.PARAMETRO_IMP_ENT_ICMS P\n"
        "   WHERE :ativo = 'S' AND P.UF_ORIGEM = :uf_origem AND P.UF_DESTINO = :uf_destino\n"
        "     AND P.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria\n"
        "     AND (P.DATA_INICIAL IS NULL OR P.DATA_INICIAL <= :data)\n"
        "     AND (P.DATA_FINAL IS NULL OR P.DATA_FINAL >= :data)\n"
        "     AND (NVL(P.NATUREZA_ESTABELECIMENTO, 0) = 0 OR :natureza_est = 0\n"
        "          OR P.NATUREZA_ESTABELECIMENTO = :natureza_est)\n"
        "     AND (NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) = 0 OR :enquadramento = 0\n"
        "          OR P.ENQUADRAMENTO_ESTABELECIMENTO = :enquadramento)\n"
        "     AND (NVL(P.ID_CLASSIFICACAO_FISCAL, 0) = 0 OR :classificacao = 0\n"
        "          OR P.ID_CLASSIFICACAO_FISCAL = :classificacao)\n"
        "     AND (NVL(P.CODIGO_NATUREZA_OPERACAO, 0) = 0 OR :natureza = 0 OR P.CODIGO_NATUREZA_OPERACAO = :natureza)\n"
        "     AND (NVL(P.CODIGO_SITUACAO_TRIBUTARIA, '0') = '0' OR :situacao = '0'\n"
        "          OR P.CODIGO_SITUACAO_TRIBUTARIA = :situacao)\n"
        "  UNION ALL\n"
        "  SELECT C.FORMA_CALCULO_DIFAL, 9 FROM VELDA_FIS.CLASSIFICACAO_FISCAL C\n"
        "    JOIN VELDA_MAT.MATERIAL M ON M.ID_CLASSIFICACAO_FISCAL = C.ID_CLASSIFICACAO_FISCAL\n"
        "   WHERE M.CODIGO_MATERIAL = :material AND C.POSSUI_EXCECAO_REGRA_DIFAL = 1\n"
        "  UNION ALL\n"
        "  SELECT F.FORMA_CALCULO_DIFAL, 10 FROM VELDA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :fornecedor)\n"
        " ORDER BY ORDEM"));
    Q.ParamByName(QStringLiteral("ativo"))->SetAsString(ativo);
    Q.ParamByName(QStringLiteral("uf_origem"))->SetAsString(ufOrigem);
    Q.ParamByName(QStringLiteral("uf_destino"))->SetAsString(ufDestino);
    Q.ParamByName(QStringLiteral("categoria"))->SetAsFloat(categoria);
    // Bound once by name, although the SQL uses it for both ends of the validity period. Both ends
    // are inclusive, and a null end leaves that side open.
    Q.ParamByName(QStringLiteral("data"))->SetValue(data);
    Q.ParamByName(QStringLiteral("natureza_est"))->SetAsFloat(naturezaEstabelecimento);
    Q.ParamByName(QStringLiteral("enquadramento"))->SetAsFloat(enquadramento);
    Q.ParamByName(QStringLiteral("classificacao"))->SetAsFloat(classificacaoFiscal);
    Q.ParamByName(QStringLiteral("natureza"))->SetAsFloat(naturezaOperacao);
    // Oracle treats an empty string as null, so the test against '0' would not hold; "0" makes the
    // missing CST mean "any".
    Q.ParamByName(QStringLiteral("situacao"))->SetAsString(situacao.isEmpty() ? QStringLiteral("0") : situacao);
    Q.ParamByName(QStringLiteral("material"))->SetAsFloat(material);
    Q.ParamByName(QStringLiteral("fornecedor"))->SetAsFloat(fornecedor);
    Q.Open();
    // "U" is the answer only when none of the three sources gave a row.
    if (Q.IsEmpty()) return QStringLiteral("U");
    return Q.FieldByName(QStringLiteral("FORMA"))->AsString().trimmed();
}

// The absolute value makes the order of the two rates irrelevant: 18 and 12 give 6, and so do 12
// and 18.
double CalculaDiferencialAliquota(double aliquotaInterna, double aliquotaOrigem) {
    return Numero(QStringLiteral("SELECT ABS(NVL(:interna, 0) - NVL(:origem, 0)) DIFERENCIAL FROM DUAL"),
                  {{"interna", aliquotaInterna}, {"origem", aliquotaOrigem}});
}

// The formula lives in the database package, which also receives the release flag and the
// user-defined base. The origin rate comes before the internal one here, while CalculaValorDifal
// takes them the other way round; both are doubles, so the compiler will not notice a swap.
double CalculaBaseDifal(const QString& forma, double valorMercadoria, double diferencialAliquota,
                        double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseDefinida) {
    return Numero(QStringLiteral("SELECT VELDA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA(:p_forma_calculo_difal, "
                                 ":p_valor_mercadoria, :p_diferencial_aliquota, :p_aliquota_estado_origem, "
                                 ":p_aliquota_icms_interno, :p_libera_base_dif_aliquota, "
                                 ":p_base_diferencial_aliquota) BASE FROM DUAL"),
                  {{"p_forma_calculo_difal", forma},
                   {"p_valor_mercadoria", valorMercadoria},
                   {"p_diferencial_aliquota", diferencialAliquota},
                   {"p_aliquota_estado_origem", aliquotaOrigem},
                   {"p_aliquota_icms_interno", aliquotaInterna},
                   {"p_libera_base_dif_aliquota", liberaBase},
                   {"p_base_diferencial_aliquota", baseDefinida}});
}

// Needs the base from CalculaBaseDifal, computed with the same form and rates. Mind the order:
// internal rate first, then origin.
double CalculaValorDifal(const QString& forma, double valorMercadoria, double baseDifal,
                         double diferencialAliquota, double aliquotaInterna, double aliquotaOrigem) {
    return Numero(QStringLiteral("SELECT VELDA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA(:p_forma_calculo_difal, "
                                 ":p_valor_mercadoria, :p_base_diferencial_aliquota, :p_diferencial_aliquota, "
                                 ":p_aliquota_icms_interno, :p_aliquota_estado_origem) VALOR FROM DUAL"),
                  {{"p_forma_calculo_difal", forma},
                   {"p_valor_mercadoria", valorMercadoria},
                   {"p_base_diferencial_aliquota", baseDifal},
                   {"p_diferencial_aliquota", diferencialAliquota},
                   {"p_aliquota_icms_interno", aliquotaInterna},
                   {"p_aliquota_estado_origem", aliquotaOrigem}});
}

// The result is true in every case. Without a check box the value control is left exactly as it
// was.
bool HabilitaEdicaoPorCheckBox(ui::Control* valor, ui::DBCheckBox* libera) {
    if (!libera) return true;
    LiberaValor(valor, libera->Checked());
    return true;
}

// Releasing the value by hand makes sense only with a base and a rate. With base 1000 and rate 0
// the box is cleared and disabled and the value becomes read-only.
bool HabilitaEdicaoPorValores(ui::Control* base, ui::Control* aliquota, ui::Control* valor, ui::DBCheckBox* libera) {
    if (!libera) return true;
    const bool valores = MaiorQueZero(base) && MaiorQueZero(aliquota);
    PermiteLiberacao(libera, valores);
    LiberaValor(valor, libera->Checked() && valores);
    return true;
}

// Returns false only for an unregistered CST, and then before any control is touched. The rate and
// value messages are warnings: the function still sets the controls and returns true.
bool ValidaCSTICMSEntrada(const QString& cst, bool mostra, ui::Control* aliquota, double transferenciaIcms,
                          ui::Control* valor, ui::DBCheckBox* libera, const QString& categoria,
                          double regimeEspecial) {
    bool ok = false;
    const double sequencialCategoria = categoria.trimmed().toDouble(&ok);
    // A category that is not a number is searched as 0; if no row is found, it counts as one
    // without ST reimbursement.
    const double ressarcimento =
        Numero(QStringLiteral("SELECT NVL(RESSARCIMENTO_ST, 0) FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA "
                              "WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria"),
               {{"categoria", ok ? sequencialCategoria : 0.0}});

    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(DIFERIMENTO, 0) DIFERIMENTO\n"
        "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :cst"));
    Q.ParamByName(QStringLiteral("cst"))->SetAsString(cst);
    Q.Open();
    if (Q.IsEmpty()) {
        Erro(QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"));
        return false;
    }
    const double tipo = Q.FieldByName(QStringLiteral("TIPO"))->AsFloat();
    const double diferimento = Q.FieldByName(QStringLiteral("DIFERIMENTO"))->AsFloat();

    // Reimbursement categories are exempt from both warnings. A code with deferral may have a zero
    // value, but its rate must still be above zero.
    if (ressarcimento == 0 && tipo == 1 && mostra) {
        if (!MaiorQueZero(aliquota))
            Erro(QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
        else if (!MaiorQueZero(valor) && diferimento == 0)
            Erro(QStringLiteral("O valor de ICMS deve ser maior que zero. Por favor verifique!"));
    }

    // Transfer of ICMS or a special regime opens the rate of a non-taxed code, but only for CST
    // 090.
    const bool aberto = transferenciaIcms == 1 || regimeEspecial == 1;
    const bool cst090 = cst == QLatin1String("090");
    // Type 1 is never blocked. Type 2 with mostra, transfer and regime all off is blocked and
    // zeroed; with mostra on it stays enabled. With transfer on, CST 090 stays enabled and CST 040
    // is blocked, whatever mostra says.
    if (tipo != 1 && ((!mostra && transferenciaIcms == 0 && regimeEspecial == 0) || (aberto && !cst090)))
        BloqueiaAliquota(aliquota, valor);
    else
        HabilitaAliquota(aliquota);

    // Runs after the rate is settled, since blocking zeroes the value while this part decides
    // whether it can be typed.
    if (libera) {
        const bool permite = tipo == 1 || (aberto && cst090);
        PermiteLiberacao(libera, permite);
        LiberaValor(valor, libera->Checked() && permite);
    }
    return true;
}

namespace {

// The SQL passed in must take :cst and return the columns OPERACAO, TIPO and ALIQUOTA_ZERO. An
// unknown code is reported through existe and not by a message, so each caller can name its own
// tax.
LinhaCst LeCst(const QString& sql, const QString& cst) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(sql);
    Q.ParamByName(QStringLiteral("cst"))->SetAsString(cst);
    Q.Open();
    LinhaCst l;
    if (Q.IsEmpty()) return l;
    l.existe = true;
    l.operacao = Q.FieldByName(QStringLiteral("OPERACAO"))->AsString().trimmed();
    l.tipo = Q.FieldByName(QStringLiteral("TIPO"))->AsFloat();
    l.aliquotaZero = Q.FieldByName(QStringLiteral("ALIQUOTA_ZERO"))->AsFloat();
    return l;
}

}  // namespace

// Every failed check returns at once, so the controls keep their earlier state until the code and
// its amounts are accepted.
bool ValidaCSTIPIEntrada(const QString& cst, bool mostra, ui::Control* aliquota, ui::Control* valor,
                         ui::DBCheckBox* libera) {
    const LinhaCst l = LeCst(QStringLiteral(
        "SELECT OPERACAO, NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) ALIQUOTA_ZERO\n"
        "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :cst"), cst);
    if (!l.existe) {
        Erro(QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"));
        return false;
    }
    if (l.operacao != QLatin1String("E")) {
        Erro(QStringLiteral(
            "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"));
        return false;
    }
    // The amounts are checked only when mostra is on, and a zero-rated code is exempt even though
    // its type is 1.
    if (l.tipo == 1 && l.aliquotaZero == 0 && mostra) {
        if (!MaiorQueZero(aliquota)) {
            Erro(QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"));
            return false;
        }
        if (!MaiorQueZero(valor)) {
            Erro(QStringLiteral("O valor de IPI deve ser maior que zero. Por favor verifique!"));
            return false;
        }
    }
    // With mostra on the rate is always enabled. With it off, only a type 1 code that is not
    // zero-rated keeps its rate; type 1 with zero rate is blocked and set to 0.
    if ((l.tipo == 1 && l.aliquotaZero != 1) || mostra)
        HabilitaAliquota(aliquota);
    else
        BloqueiaAliquota(aliquota, valor);
    if (libera) {
        PermiteLiberacao(libera, l.tipo == 1);
        LiberaValor(valor, libera->Checked() && l.tipo == 1);
    }
    return true;
}

// Handles both taxes under one CST, so a missing rate or value in either of them fails the whole
// check.
bool ValidaCSTPisCofinsEntrada(const QString& cst, bool mostra, ui::Control* aliquotaPis, ui::Control* valorPis,
                               ui::Control* aliquotaCofins, ui::Control* valorCofins, ui::DBCheckBox* liberaPis,
                               ui::DBCheckBox* liberaCofins) {
    const LinhaCst l = LeCst(QStringLiteral(
        "SELECT OPERACAO, NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) ALIQUOTA_ZERO\n"
        "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :cst"), cst);
    if (!l.existe) {
        Erro(QStringLiteral("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"));
        return false;
    }
    bool resultado = false;
    // The checks sit in a lambda so that an early return leaves only this block: the release boxes
    // below are updated even when a check fails.
    [&] {
        if (l.operacao != QLatin1String("E")) {
            Erro(QStringLiteral("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. "
                                "Por Favor verifique!"));
            return;
        }
        if (l.tipo == 1 && l.aliquotaZero == 0 && mostra) {
            if (!MaiorQueZero(aliquotaPis) || !MaiorQueZero(aliquotaCofins)) {
                Erro(QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
                return;
            }
            if (!MaiorQueZero(valorPis) || !MaiorQueZero(valorCofins)) {
                Erro(QStringLiteral("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
                return;
            }
        }
        // Tested before the type 1 branch, so a type 1 code with zero rate is blocked and not
        // opened.
        if (l.tipo == 2 || l.aliquotaZero == 1) {
            BloqueiaAliquota(aliquotaPis, valorPis);
            BloqueiaAliquota(aliquotaCofins, valorCofins);
            // BloqueiaAliquota disables just the rate controls, so the two value controls are
            // disabled here.
            for (ui::Control* v : {valorPis, valorCofins}) {
                if (!v) continue;
                v->SetColor(ui::clMenu);
                v->SetEnabled(false);
            }
            resultado = true;
        } else if (l.tipo == 1 || l.tipo == 3) {
            for (ui::Control* c : {aliquotaPis, valorPis, aliquotaCofins, valorCofins}) HabilitaAliquota(c);
            resultado = true;
        }
    }();
    // A type other than 1, 2 or 3 that is not zero-rated matches neither branch above: the result
    // stays false and the boxes are withdrawn.
    const bool permite = l.tipo == 1 || l.tipo == 3;
    const std::pair<ui::DBCheckBox*, ui::Control*> caixas[] = {{liberaPis, valorPis}, {liberaCofins, valorCofins}};
    for (const auto& [caixa, valor] : caixas) {
        if (!caixa) continue;
        PermiteLiberacao(caixa, permite);
        // Checked() is enough here, because PermiteLiberacao has just cleared the box if release
        // is not permitted. This call also replaces the value colour set above.
        LiberaValor(valor, caixa->Checked());
    }
    return resultado;
}

// The CFOP must exist and be marked "E" for entry; each failure has its own message.
bool ValidaCFOPEntrada(double cfop) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT OPERACAO FROM VELDA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :cfop"));
    Q.ParamByName(QStringLiteral("cfop"))->SetAsFloat(cfop);
    Q.Open();
    if (Q.IsEmpty()) {
        Erro(QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!"));
        return false;
    }
    if (Q.FieldByName(QStringLiteral("OPERACAO"))->AsString().trimmed() != QLatin1String("E")) {
        Erro(QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! "));
        return false;
    }
    return true;
}

namespace {

// Shared by the credit type and credit base checks. The SQL must take :cfop and :codigo and return
// DESCRICAO; a row means the pair is allowed. The description control is optional.
bool ValidaCreditoCfop(const QString& sql, const QString& inicio, ui::Control* descricao, double cfop,
                       double codigo) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(sql);
    Q.ParamByName(QStringLiteral("cfop"))->SetAsFloat(cfop);
    Q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo);
    Q.Open();
    data::Field* campo = Campo(descricao);
    if (!Q.IsEmpty()) {
        GravaCampo(campo, Q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        return true;
    }
    // Cleared before the message, so the description of an earlier valid code does not remain
    // beside a refused one.
    GravaCampo(campo, QVariant());
    // Fifteen digits keep the code out of exponent form: 1102001 prints as such, where the default
    // six digits would give 1.102e+06.
    Erro(inicio + QString::number(cfop, 'g', 15) + QStringLiteral("! "));
    return false;
}

}  // namespace

// The join demands that the credit type be linked to this CFOP; a type that exists but has no link
// is refused as well.
bool ValidaTipoCreditoPisCofins(ui::Control* descricao, double cfop, double tipoCredito) {
    return ValidaCreditoCfop(QStringLiteral("SELECT T.CODIGO_TIPO_CREDITO CODIGO_CREDITO, T.DESCRICAO\n"
                                            "  FROM VELDA_FIS.TIPO_CREDITO_PIS_COFINS T\n"
                                            "  JOIN VELDA_FIS.TIPO_CREDITO_CFOP C ON C.CODIGO_TIPO_CREDITO = "
                                            "T.CODIGO_TIPO_CREDITO\n"
                                            " WHERE C.CODIGO_NATUREZA_OPERACAO = :cfop AND T.CODIGO_TIPO_CREDITO = "
                                            ":codigo\n"
                                            " ORDER BY T.CODIGO_TIPO_CREDITO"),
                             QStringLiteral("Tipo de Crédito não permitido para o CFOP "), descricao, cfop,
                             tipoCredito);
}

// Same rule as for the credit type, applied to the link between credit base and CFOP.
bool ValidaBaseCreditoPisCofins(ui::Control* descricao, double cfop, double baseCredito) {
    return ValidaCreditoCfop(QStringLiteral("SELECT B.CODIGO_BASE_CREDITO CODIGO_CREDITO, B.DESCRICAO\n"
                                            "  FROM VELDA_FIS.BASE_CREDITO_PIS_COFINS B\n"
                                            "  JOIN VELDA_FIS.BASE_CREDITO_CFOP C ON C.CODIGO_BASE_CREDITO = "
                                            "B.CODIGO_BASE_CREDITO\n"
                                            " WHERE C.CODIGO_NATUREZA_OPERACAO = :cfop AND B.CODIGO_BASE_CREDITO = "
                                            ":codigo\n"
                                            " ORDER BY B.CODIGO_BASE_CREDITO"),
                             QStringLiteral("Base de Crédito não permitido para o CFOP "), descricao, cfop,
                             baseCredito);
}

// The CST table is joined on the parameter alone, so the single row pairs this supplier's entity
// type with this code's permission.
bool ValidaPessoaFisicaPisCofins(const QString& cst, double fornecedor) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT E.TIPO_ENTIDADE, NVL(S.PERMITE_PESSOA_FISICA, 0) PERMITE_PESSOA_FISICA\n"
        "  FROM VELDA_MAT.FORNECEDOR F\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO_PIS_COFINS = :cst\n"
        " WHERE F.CODIGO_FORNECEDOR = :fornecedor"));
    Q.ParamByName(QStringLiteral("cst"))->SetAsString(cst);
    Q.ParamByName(QStringLiteral("fornecedor"))->SetAsFloat(fornecedor);
    Q.Open();
    // An unknown supplier or CST gives no row and passes; this function judges only the pairing,
    // and ValidaCSTPisCofinsEntrada reports an unregistered code.
    if (Q.IsEmpty()) return true;
    // Refused only when the entity type is "F" and the code does not permit it; any other
    // combination passes.
    if (Q.FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString().trimmed() != QLatin1String("F") ||
        Q.FieldByName(QStringLiteral("PERMITE_PESSOA_FISICA"))->AsFloat() != 0)
        return true;
    ui::MessageBox(QStringLiteral("Situação Tributária ") + cst +
                       QStringLiteral(" de Pis/Cofins não permitida para pessoa física!") + QLatin1Char('\r') +
                       QStringLiteral("Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro "
                                      "de Situação Tributária de Pis/Cofins."),
                   QStringLiteral("..:: Atenção ::.."), ui::MB_ICONWARNING | ui::MB_OK);
    return false;
}

// Base 1000, rate 18 and relief 40 give a reduced base of 600, a tax of 108 and, against the full
// tax of 180, a relieved value of 72.
void CalculaImpostoBaseReduzida(double base, double aliquota, double aliquotaDesoneracao, double& imposto,
                                double& valorDesonerado) {
    const double reduzida = base - base * aliquotaDesoneracao / 100;
    const double calculado = reduzida * aliquota / 100;
    const double cheio = base * aliquota / 100;
    imposto = ArredondaDecimais(2, calculado);
    // The difference is taken from the unrounded amounts and rounded once, so the rounding of the
    // tax does not carry over into it.
    valorDesonerado = ArredondaDecimais(2, cheio - calculado);
}

// Both results come back through the references, which are zeroed first so that no earlier amounts
// remain if a query raises an error.
void CalculaBaseValorDifal(const QString& forma, double valorMercadoria, double diferencialAliquota,
                           double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseDefinida,
                           double& valorDifal, double& baseDifal) {
    valorDifal = 0;
    baseDifal = 0;
    baseDifal = CalculaBaseDifal(forma, valorMercadoria, diferencialAliquota, aliquotaOrigem, aliquotaInterna,
                                 liberaBase, baseDefinida);
    // Must follow the base, which it takes as input. The two rates are passed in the opposite
    // order from the call above, as each function declares them.
    valorDifal = CalculaValorDifal(forma, valorMercadoria, baseDifal, diferencialAliquota, aliquotaInterna,
                                   aliquotaOrigem);
}
