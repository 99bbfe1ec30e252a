// Incoming item: the CFOP entry with its lookup and checks against the states, the ICMS CST entry with
// the fuel-class guard, the rate, reduction, base and value entries, the ICMS shown on the supplier's
// document, the DIFAL tab and the tax-rule viewer.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using item_campos::NotaRegistro;
using item_campos::ValorNota;
using item_campos::TextoNota;
using item_campos::NumeroNota;

namespace {

constexpr int VK_F3 = 114;

// Yields 0 when the note's header is missing or closed, so the injunction lookups below then run
// with supplier 0 instead of dereferencing a null dataset.
double FornecedorNota() {
    data::Dataset* nota = NotaRegistro();
    return nota && nota->Active() ? nota->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat() : 0;
}

// Reads the setting again on each call. When it holds, DBEdit18Exit skips the CFOP validation, the
// credit lookup and the state checks, and DBEdit20Exit goes on even after a refused CST.
bool PaisSemCfop() { return LeConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble() == 5860; }

// The match is on the full three-character code: "061" qualifies, "61" does not. The result
// selects between the per-quantity fields and the ordinary ICMS handling further down.
bool Monofasico(const QString& cst) {
    return cst == QLatin1String("002") || cst == QLatin1String("015") || cst == QLatin1String("053") ||
           cst == QLatin1String("061");
}

void Erro(const QString& texto) { ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK}); }

// Runs at the end of the scope, an abort included.
template <class F>
struct AoSair {
    F f;
    ~AoSair() { f(); }
};
// Lets AoSair x{lambda} deduce F, since a closure's type has no name that could be written out.
template <class F>
AoSair(F) -> AoSair<F>;

}  // namespace

// ---- Filled in by their own topics; neutral until then ----


// ---- Wiring ----

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaIcms() {
    Q_BaseCreditoCFOP.SetDatabase(&Data_Base());
    Q_BaseCreditoCFOP.SetName(QStringLiteral("Q_BaseCreditoCFOP"));
    // MIN with GROUP BY reduces several mappings of one CFOP to a single row: base codes 3 and 7
    // give 3. The two LEFT JOINs let a CFOP with only one of the mappings still return a row, with
    // the other code null, so DBEdit18Exit has to test both columns and not just whether the
    // result is empty.
    Q_BaseCreditoCFOP.SQL().SetText(QStringLiteral(
        "SELECT X.CODIGO_BASE_CREDITO, B.DESCRICAO DESCRICAO_BASE_CREDITO,\n"
        "       X.CODIGO_TIPO_CREDITO, T.DESCRICAO DESCRICAO_TIPO_CREDITO\n"
        "  FROM (SELECT N.CODIGO_NATUREZA_OPERACAO, MIN(BC.CODIGO_BASE_CREDITO) CODIGO_BASE_CREDITO,\n"
        "               MIN(TC.CODIGO_TIPO_CREDITO) CODIGO_TIPO_CREDITO\n"
        "          FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
        "          LEFT JOIN VELDA_FIS.BASE_CREDITO_CFOP BC ON BC.CODIGO_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO\n"
        "          LEFT JOIN VELDA_FIS.TIPO_CREDITO_CFOP TC ON TC.CODIGO_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO\n"
        "         WHERE N.CODIGO_NATUREZA_OPERACAO = :cfop\n"
        "         GROUP BY N.CODIGO_NATUREZA_OPERACAO) X\n"
        "  LEFT JOIN VELDA_FIS.BASE_CREDITO_PIS_COFINS B ON B.CODIGO_BASE_CREDITO = X.CODIGO_BASE_CREDITO\n"
        "  LEFT JOIN VELDA_FIS.TIPO_CREDITO_PIS_COFINS T ON T.CODIGO_TIPO_CREDITO = X.CODIGO_TIPO_CREDITO\n"
        " WHERE X.CODIGO_BASE_CREDITO IS NOT NULL OR X.CODIGO_TIPO_CREDITO IS NOT NULL"));

    // Wires an enter and exit pair by control name. A name that isn't found on the form is
    // skipped, so its handlers simply stay unset.
    const auto liga = [this](const char* nome, auto entra, auto sai) {
        if (auto* c = Controle(QLatin1String(nome))) {
            c->OnEnter = [this, entra](ui::Component& s) { (this->*entra)(s); };
            c->OnExit = [this, sai](ui::Component& s) { (this->*sai)(s); };
        }
    };
    using T = TF_Nota_Entrada_Detalhe_Item_Novo;
    // Each pair works together: the enter handler stores the value found in the entry, and the
    // exit handler compares against it to decide how much has to be reset or recomputed.
    liga("DBEdit18", &T::DBEdit18Enter, &T::DBEdit18Exit);
    liga("DBEdit20", &T::DBEdit20Enter, &T::DBEdit20Exit);
    liga("DBEdit4", &T::DBEdit4Enter, &T::DBEdit4Exit);
    liga("DBEdit16", &T::DBEdit16Enter, &T::DBEdit16Exit);
    liga("DBEdit43", &T::DBEdit43Enter, &T::DBEdit43Exit);
    liga("DBEdit44", &T::DBEdit44Enter, &T::DBEdit44Exit);
    if (auto* c = Controle(QStringLiteral("DBEdit18")))
        c->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState) { DBEdit18KeyDown(s, key); };
    if (auto* c = Controle(QStringLiteral("DBEdit20"))) {
        c->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState) { DBEdit20KeyDown(s, key); };
        c->OnKeyPress = [this](ui::Control& s, QChar& key) { DBEdit20KeyPress(s, key); };
    }
    if (auto* c = Controle(QStringLiteral("DBEdit44")))
        c->OnChange = [this](ui::Component& s) { DBEdit44Change(s); };
    if (auto* c = Controle(QStringLiteral("b_cfop"))) c->OnClick = [this](ui::Component& s) { b_cfopClick(s); };
    if (auto* c = Controle(QStringLiteral("b_STributaria")))
        c->OnClick = [this](ui::Component& s) { b_STributariaClick(s); };
    if (auto* c = Controle(QStringLiteral("PageControl4")))
        c->OnChange = [this](ui::Component& s) { PageControl4Change(s); };
}

// ---- CFOP ----

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Enter(ui::Component&) {
    // Kept for DBEdit18Exit, which replaces credit codes already on the item only when the CFOP
    // differs from this one.
    Cfop_Old = NumeroCampo("CODIGO_NATUREZA_OPERACAO");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18KeyDown(ui::Component&, int& key) {
    if (key != VK_F3) return;
    // The shortcut goes through the button, so disabling b_cfop also disables the key.
    if (auto* b = Controle(QStringLiteral("b_cfop")); b && b->Enabled()) b->Click();
}

// Checks run from cheap to specific: empty, accepted for entry, credit mapping, existence, then
// the states. Each refusal aborts, so Valor_Unitario at the end is reached only with a CFOP that
// passed them. b_cfopClick calls this directly after a lookup.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(ui::Component& sender) {
    if (!MainTable || !MainTable->Active()) return;
    // Declared before the first possible abort, so the DIFAL tab is brought in line with the CFOP
    // on refusals as well as on success.
    AoSair difal{[this] { HabilitaAbaDifal(); }};
    data::Field* cfop = MainTable->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    auto grava = [this](const char* campo, const QVariant& valor) {
        if (data::Field* f = MainTable->FindField(QLatin1String(campo))) f->SetValue(valor);
    };
    const bool vazio = cfop->IsNull() || cfop->AsString().trimmed().isEmpty();
    CFOP_new = vazio ? 0 : cfop->AsFloat();
    if (vazio) {
        // A field holding only blanks is turned into a real null, and only while the item is being
        // edited. A field that is already null is left alone, and either way the handler ends
        // without a message.
        if (ItemEditando() && !cfop->IsNull()) cfop->Clear();
        rtl::Abort();
    }

    const bool semCheca = PaisSemCfop();
    if (!semCheca) {
        if (!ValidaCFOPEntrada(CFOP_new)) {
            FocaEntrada(QStringLiteral("DBEdit18"));
            rtl::Abort();
        }
        // Closed before the parameter changes, so that Open runs the query again for the new CFOP
        // instead of leaving the previous CFOP's row in place.
        Q_BaseCreditoCFOP.Close();
        Q_BaseCreditoCFOP.ParamByName(QStringLiteral("cfop"))->SetAsFloat(CFOP_new);
        Q_BaseCreditoCFOP.Open();
        const auto campo = [this](const char* nome) {
            return Q_BaseCreditoCFOP.FieldByName(QLatin1String(nome));
        };
        // Both outcomes below write to the item, so it has to be in an editing state before either
        // of them.
        if (!ItemEditando()) MainTable->Edit();
        if (Q_BaseCreditoCFOP.IsEmpty() || campo("CODIGO_BASE_CREDITO")->IsNull() ||
            campo("CODIGO_TIPO_CREDITO")->IsNull()) {
            // Clears all four credit fields before the message, so that codes belonging to an
            // earlier CFOP don't stay on the item next to one without a complete mapping.
            for (const char* c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO",
                                  "DESCRICAO_TIPO_CREDITO"})
                grava(c, QVariant());
            Erro(QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de "
                                "Natureza de Operação, para o CFOP ") +
                 cfop->AsString() + QStringLiteral("! Por favor, verifique!"));
            FocaEntrada(QStringLiteral("DBEdit18"));
            rtl::Abort();
        }
        // A changed CFOP overwrites the credit codes, while an unchanged one only fills those that
        // are null. Leaving 1102 as 1102 with a base code already present keeps that code; going
        // from 1102 to 2102 replaces it. Base and type are tested separately, so one can be filled
        // while the other is kept.
        const bool mudou = Cfop_Old != CFOP_new;
        if (mudou || MainTable->FieldByName(QStringLiteral("CODIGO_BASE_CREDITO"))->IsNull()) {
            grava("CODIGO_BASE_CREDITO", campo("CODIGO_BASE_CREDITO")->Value());
            grava("DESCRICAO_BASE_CREDITO", campo("DESCRICAO_BASE_CREDITO")->Value());
        }
        if (mudou || MainTable->FieldByName(QStringLiteral("CODIGO_TIPO_CREDITO"))->IsNull()) {
            grava("CODIGO_TIPO_CREDITO", campo("CODIGO_TIPO_CREDITO")->Value());
            grava("DESCRICAO_TIPO_CREDITO", campo("DESCRICAO_TIPO_CREDITO")->Value());
        }
    }

    if (!cfop->IsNull()) {
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral("SELECT TIPO_NATUREZA, NOME FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                        " WHERE CODIGO_NATUREZA_OPERACAO = :cfop"));
        Q->ParamByName(QStringLiteral("cfop"))->SetAsFloat(cfop->AsFloat());
        Q->Open();
        // This existence check also applies when PaisSemCfop skipped the earlier ones.
        if (Q->IsEmpty()) {
            Erro(QStringLiteral("CFOP inexistente !"));
            FocaEntrada(QStringLiteral("DBEdit18"));
            rtl::Abort();
        }
        // Freight notes skip both the state check and the writing of the CFOP's description.
        if (NumeroNota("EH_FRETE") == 0) {
            const QString tipo = Q->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
            const QString ufEmpresa = TextoNota("UF_EMPRESA");
            const QString ufParceiro = TextoNota("UF_CLIENTE_FORNECEDOR");
            QString recusa;
            if (!semCheca) {
                // The CFOP's type must fit the two states. Company SP and partner SP need "DE",
                // partner "EX" needs "EI", and SP with RJ needs "FE". Equal states are tested
                // first, so "DE" is then required whatever the state is.
                if (ufEmpresa == ufParceiro && tipo != QLatin1String("DE"))
                    recusa = QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!");
                else if (ufParceiro == QLatin1String("EX") && tipo != QLatin1String("EI"))
                    recusa = QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
                else if (ufEmpresa != ufParceiro && ufParceiro != QLatin1String("EX") && tipo != QLatin1String("FE"))
                    recusa = QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!");
            }
            // With the checks skipped recusa stays empty, so the description is still written
            // below.
            if (!recusa.isEmpty()) {
                Erro(recusa);
                FocaEntrada(QStringLiteral("DBEdit18"));
                rtl::Abort();
            }
            if (!ItemEditando()) MainTable->Edit();
            grava("DESCRICAO_NATUREZA_OPERACAO", Q->FieldByName(QStringLiteral("NOME"))->Value());
        }
    }
    // Comes last because the unit value is to be worked out from the CFOP and credit codes already
    // stored on the item.
    Valor_Unitario(sender);
}

// Offers entry CFOPs whose type is chosen by the same state rule that DBEdit18Exit enforces, so a
// picked code fits the state check there. A freight note gets the list without the type filter.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_cfopClick(ui::Component& sender) {
    FocaEntrada(QStringLiteral("DBEdit18"));
    QString sql = QStringLiteral(
        "SELECT NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
        "  FROM VELDA_MAT.NATUREZA_OPERACAO\n"
        " WHERE OPERACAO = 'E'");
    ValoresPesquisa valores;
    if (NumeroNota("EH_FRETE") != 1) {
        const QString ufParceiro = TextoNota("UF_CLIENTE_FORNECEDOR");
        const QString tipo = TextoNota("UF_EMPRESA") == ufParceiro        ? QStringLiteral("DE")
                             : ufParceiro == QLatin1String("EX") ? QStringLiteral("EI")
                                                                 : QStringLiteral("FE");
        // The type travels as a bound parameter, added to the SQL and to valores together; one
        // without the other would leave the query and its values out of step.
        sql += QStringLiteral("\n   AND TIPO_NATUREZA = :tipo_natureza");
        valores.emplace_back(QStringLiteral("tipo_natureza"), tipo);
    }
    sql += QStringLiteral("\n ORDER BY NOME");
    QVariant codigo;
    F_PesquisaGlobal2->Open(sql, valores, 2, codigo, pgWordSearch, 1, 1);
    // Nothing was picked. Returning here keeps the item from being put into edit mode for no
    // reason.
    if (!codigo.isValid() || codigo.isNull()) return;
    if (!ItemEditando()) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(codigo);
    // Assigning the field in code is not the same as leaving the entry, so the exit handler is
    // called to give a picked CFOP the same checks and recalculation as a typed one.
    DBEdit18Exit(sender);
}

// ---- ICMS CST ----

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Enter(ui::Component&) {
    data::Field* f = MainTable ? MainTable->FindField(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")) : nullptr;
    // DBEdit20Exit compares against this to tell a real change of CST from merely passing through
    // the entry.
    sit_trib_Old = f ? f->AsString() : QString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyDown(ui::Component&, int& key) {
    if (key != VK_F3) return;
    if (auto* b = Controle(QStringLiteral("b_STributaria")); b && b->Enabled()) b->Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyPress(ui::Component&, QChar& key) {
    // Digits and backspace (character 8) pass; other characters are replaced by 0, which drops the
    // keystroke.
    if (!key.isDigit() && key != QChar(8)) key = QChar(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_STributariaClick(ui::Component& sender) {
    FocaEntrada(QStringLiteral("DBEdit20"));
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\"\n"
                                           "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA\n"
                                           " ORDER BY DESCRICAO"),
                            2, codigo, pgWordSearch, 1, 1);
    // Leaves the item untouched when the lookup closes without a choice.
    if (!codigo.isValid() || codigo.isNull()) return;
    if (!ItemEditando()) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->SetValue(codigo);
    // Gives a picked CST the same fuel guard, validation and recalculation as a typed one.
    DBEdit20Exit(sender);
}

// Keeps an existing item in the class it came with. If the origin flag is set, changing "061" to
// "053" passes and "061" to "000" is refused; with the flag clear it is the reverse, and "000" to
// "061" is refused. A refusal aborts, which also stops the exit handler that called it.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValidaTrocaTributacaoMonofasica() {
    // Applies only in dsEdit: an item being inserted may still take a CST of either class.
    if (!MainTable || MainTable->State() != data::dsEdit) return;
    const bool novoMonofasico =
        Monofasico(MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString());
    QString texto;
    if (V_SituacaoTributariaIcmsOrigemMonofasica && !novoMonofasico)
        texto = QStringLiteral("Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
                               "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!");
    else if (!V_SituacaoTributariaIcmsOrigemMonofasica && novoMonofasico)
        texto = QStringLiteral("Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação "
                               "Monofásica e não pode ser modificada para uma que seja do tipo Monofásico. A "
                               "alteração deve ser feita para uma situação tributária do mesmo tipo.");
    if (texto.isEmpty()) return;
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    FocaEntrada(QStringLiteral("DBEdit20"));
    rtl::Abort();
}

// The numbered steps depend on their order: the fuel guard and the CST validation may end the
// handler, the flags and the tax type are set next, and the recalculations that read them follow.
// Most of the costly work depends on mudou.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit(ui::Component& sender) {
    if (!MainTable || !MainTable->Active()) return;
    const bool editando = ItemEditando();
    // Writes are dropped unless the item was being edited on entry. While browsing, the handler
    // still refreshes flags and controls but changes no field through this helper.
    auto grava = [this, editando](const char* campo, const QVariant& valor) {
        if (!editando) return;
        if (data::Field* f = MainTable->FindField(QLatin1String(campo))) f->SetValue(valor);
    };
    const QString cst = MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString().trimmed();
    // An empty CST is allowed here: it clears the description and returns without an abort, so the
    // user can leave the entry.
    if (cst.isEmpty()) {
        grava("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        return;
    }

    // 1.
    ValidaTrocaTributacaoMonofasica();
    // 2.
    sit_trib_New = cst;
    // Set only after the guard has passed, because later steps and the other ICMS handlers choose
    // their path by this flag.
    V_TributacaoMonofasica = Monofasico(cst);
    const QString anterior = sit_trib_Old;
    const bool mudou = sit_trib_Old != sit_trib_New;
    // 3. A changed CST recomputes the value.
    if (mudou) ReiniciaLiberacao(QStringLiteral("chkLiberadoICMS"));

    const double regimeEspecial = ValorCategoria("POSSUI_REGIME_ESPECIAL");
    const bool pais5860 = PaisSemCfop();
    // For this combination ValidaCSTICMSEntrada is not called at all. The rate and base entries
    // open only when the entry tax isn't automatic; otherwise vHabilitaCheck keeps its earlier
    // value.
    if (CategoriaTransferenciaRegime() && cst == QLatin1String("090")) {
        // 4. Rate and base are typed by hand.
        if (!vImpostoEntradaAutomatico) {
            vHabilitaCheck = true;
            if (auto* c = Controle(QStringLiteral("DBEdit4"))) c->SetEnabled(true);
            if (auto* c = Controle(QStringLiteral("DBEdit43"))) c->SetEnabled(true);
        }
    } else {
        // 5.
        const bool aceita = ValidaCSTICMSEntrada(
            cst, false, Controle(QStringLiteral("DBEdit4")), ValorCategoria("NOTA_TRANSFERENCIA_ICMS"),
            Controle(QStringLiteral("DBEdit44")), Controle<ui::DBCheckBox>(QStringLiteral("chkLiberadoICMS")),
            QString::number(qint64(NumeroNota("SEQUENCIAL_CATEGORIA_ENTRADA"))), regimeEspecial);
        // A refused CST brings the ICMS page forward before focusing, since the entry sits behind
        // another tab if that page isn't active. The return skips the description, the
        // recalculation and the book observations. Where PaisSemCfop holds, only the flag is
        // cleared and the handler goes on.
        if (!aceita) {
            vHabilitaCheck = false;
            if (!pais5860) {
                auto* paginas = Controle<ui::PageControl>(QStringLiteral("PageControl4"));
                if (paginas) {
                    for (int i = 0; i < paginas->PageCount(); ++i)
                        if (paginas->Pages(i)->Caption() == QLatin1String("ICMS")) paginas->SetActivePageIndex(i);
                }
                FocaEntrada(QStringLiteral("DBEdit20"));
                return;
            }
        }
    }
    // 6.
    HabilitaDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao, chkLiberadaValorDesoneracao, regimeEspecial);
    // 7., 8.
    grava("DESCRICAO_SITUACAO_TRIBUTARIA",
          BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), cst));
    const auto tipoDe = [](const QString& codigo) {
        return BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA"),
                               QStringLiteral("CODIGO_TIPO_TRIBUTACAO"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
                               codigo)
            .toString();
    };
    const QString tipoNovo = tipoDe(cst);
    bool numero = false;
    // A type that isn't a number, such as the empty text of an unknown CST, counts as 0.
    // HabilitaICMSDestacado then treats it like any type other than 1.
    V_CodigoTipoTributacao = tipoNovo.toInt(&numero);
    if (!numero) V_CodigoTipoTributacao = 0;

    // 9. Book observations.
    if (auto* obs = Controle<ui::CheckBox>(QStringLiteral("dbCheckImprimeObsLivros"))) {
        // On a note whose situation starts with F the box is locked and its state is left as it
        // was, even after a change of CST.
        if (TextoNota("SITUACAO").startsWith(QLatin1Char('F'))) {
            obs->SetEnabled(false);
        } else {
            obs->SetEnabled(!vHabilitaCheck);
            // The box follows moves into tax type 1: from type 2 to type 1 it becomes checked,
            // unless vHabilitaCheck is set. Moving out of type 1, or coming from an empty CST,
            // leaves the tick alone and only refreshes the entries that depend on it. Between two
            // types other than 1 nothing happens.
            if (mudou) {
                if (anterior.isEmpty()) {
                    dbCheckImprimeObsLivrosClick(*obs);
                } else if (!V_TributacaoMonofasica) {
                    const QString tipoAnterior = tipoDe(anterior);
                    if (tipoAnterior != QLatin1String("1") && tipoNovo == QLatin1String("1"))
                        obs->SetChecked(!vHabilitaCheck);
                    else if (tipoAnterior == QLatin1String("1") && tipoNovo != QLatin1String("1"))
                        dbCheckImprimeObsLivrosClick(*obs);
                }
            }
        }
    }

    // 10.
    if (mudou) {
        grava("VALOR_ICMS_DESTACADO_NFE", 0.0);
        if (V_TributacaoMonofasica) {
            CarregaAliquotasMonofasicas();
            for (const char* c : {"LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET",
                                  "LIBERA_VICMSMONORET"})
                grava(c, 0);
        } else {
            for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
                                  "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"})
                grava(c, 0.0);
            grava("MOTREDADREM", 9);
            AjustaRotulosMonofasico(false);
        }
    }
    // 11., 12.
    VerificaSituacaoIcms(false, !Liberado(QStringLiteral("chkLiberadoICMS")), false, false, false);
    Valor_Unitario(sender);
    CalculaDifalItem();
    HabilitaICMSDestacado(V_CodigoTipoTributacao);
    // 13.
    if (mudou && PossuiLiminarExclusaoIcms(FornecedorNota()) == 1)
        VerificaSituacaoIcms(false, false, true, !Liberado(QStringLiteral("chkLiberadoPIS")), !Liberado(QStringLiteral("chkLiberadoCOFINS")));
    // 14.
    if (mudou) CalculaDesoneracao();
}

// ---- Rate, reduction, base and value ----

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Enter(ui::Component&) {
    // Starting point for the comparison in DBEdit4Exit.
    aliq_Old = ValorEntrada(QStringLiteral("DBEdit4"), "ICMS");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Exit(ui::Component& sender) {
    Valor_Unitario(sender);
    aliq_New = ValorEntrada(QStringLiteral("DBEdit4"), "ICMS");
    // The release box is reset before Liberado reads it on the next line, so that a new rate leads
    // to a new value. An unchanged rate keeps a released value as it is.
    if (aliq_New != aliq_Old) ReiniciaLiberacao(QStringLiteral("chkLiberadoICMS"));
    VerificaSituacaoIcms(false, !Liberado(QStringLiteral("chkLiberadoICMS")), false, false, false);
    // Placed after the recalculation, so for CST "090" these entries end up enabled whatever that
    // call did to them. The rate itself also requires that the entry tax isn't automatic.
    if (CategoriaTransferenciaRegime() && MainTable &&
        MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString() == QLatin1String("090")) {
        if (auto* c = Controle(QStringLiteral("DBEdit43"))) c->SetEnabled(true);
        if (auto* c = Controle(QStringLiteral("chkLiberadoICMS"))) c->SetEnabled(true);
        if (!vImpostoEntradaAutomatico)
            if (auto* c = Controle(QStringLiteral("DBEdit4"))) c->SetEnabled(true);
    }
    HabilitaDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao, chkLiberadaValorDesoneracao, ValorCategoria("POSSUI_REGIME_ESPECIAL"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Enter(ui::Component&) {
    aliq_red_Old = ValorEntrada(QStringLiteral("DBEdit16"), "REDUCAO_ICMS");
}

// A reduction acts on the base, so this is the rate-side handler that also asks for the base to be
// recomputed, unless the base is released. The exemption amount and the per-quantity tax are
// redone only if the reduction really changed.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Exit(ui::Component&) {
    aliq_red_New = ValorEntrada(QStringLiteral("DBEdit16"), "REDUCAO_ICMS");
    const bool mudou = aliq_red_New != aliq_red_Old;
    if (mudou) ReiniciaLiberacao(QStringLiteral("chkLiberadoICMS"));
    VerificaSituacaoIcms(!Liberado(QStringLiteral("chkLiberadaBaseICMS")), !Liberado(QStringLiteral("chkLiberadoICMS")), false, false, false);
    if (!mudou) return;
    CalculaDesoneracao();
    if (V_TributacaoMonofasica) {
        // The rates have to be loaded before the calculation that uses them.
        CarregaAliquotasMonofasicas();
        CalculaICMSMonofasico();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Enter(ui::Component&) {
    base_Old = ValorEntrada(QStringLiteral("DBEdit43"), "BASE_CALCULO_ICMS");
}

// The first argument below stays false, so the base just typed isn't computed over. Changing it
// from 1000.00 to 900.00 resets three release boxes and refreshes the PIS/COFINS bases and
// amounts; leaving it at 1000.00 passes false for all of these.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Exit(ui::Component&) {
    base_New = ValorEntrada(QStringLiteral("DBEdit43"), "BASE_CALCULO_ICMS");
    const bool mudou = base_New != base_Old;
    if (mudou) {
        ReiniciaLiberacao(QStringLiteral("chkLiberadoICMS"));
        ReiniciaLiberacao(QStringLiteral("chkLiberadoPIS"));
        ReiniciaLiberacao(QStringLiteral("chkLiberadoCOFINS"));
    }
    VerificaSituacaoIcms(false, !Liberado(QStringLiteral("chkLiberadoICMS")), mudou, mudou, mudou);
    // The DIFAL is redone even for an unchanged base, but not while the item is merely being
    // browsed.
    if (ItemEditando()) CalculaDifalItem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Enter(ui::Component&) {
    valor_icms_old = ValorEntrada(QStringLiteral("DBEdit44"), "VALOR_ICMS_NFE");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Exit(ui::Component&) {
    valor_icms_new = ValorEntrada(QStringLiteral("DBEdit44"), "VALOR_ICMS_NFE");
    if (valor_icms_new != valor_icms_old) AtualizaICMSDestacado();
}

// Doesn't compare old and new values as the exit handler does. The editing check in
// AtualizaICMSDestacado stops changes raised while browsing through items.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Change(ui::Component&) { AtualizaICMSDestacado(); }

// Narrows the ten positional flags of verifica_situacao to the five these handlers need and passes
// false for the rest. Keep the order in step with that method, since the compiler can't tell one
// bool from another.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaSituacaoIcms(bool atualiza_base, bool atualiza_valor_imposto,
                                                             bool atualiza_base_pis_cofins, bool atualiza_valor_pis,
                                                             bool atualiza_valor_cofins) {
    // Recording is off for the duration of the call. The previous value is put back rather than
    // true, so nested calls and calls that end in an exception leave the flag as they found it.
    const bool registra = registraVerificaSituacao_;
    registraVerificaSituacao_ = false;
    AoSair volta{[this, registra] { registraVerificaSituacao_ = registra; }};
    verifica_situacao(atualiza_base, atualiza_valor_imposto, false, false, atualiza_base_pis_cofins, false,
                      atualiza_valor_pis, atualiza_valor_cofins, false, false);
}

// ---- Shown ICMS, DIFAL tab, tabs and the rule viewer ----

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaICMSDestacado() {
    if (!ItemEditando()) return;
    // For type 1 the shown ICMS mirrors the item's ICMS. For other types the figure may have been
    // typed in, as HabilitaICMSDestacado opens the entry for them, so it isn't overwritten.
    if (V_CodigoTipoTributacao == 1 && !V_TributacaoMonofasica)
        MainTable->FieldByName(QStringLiteral("VALOR_ICMS_DESTACADO_NFE"))
            ->SetValue(MainTable->FieldByName(QStringLiteral("VALOR_ICMS_NFE"))->Value());
    // The PIS/COFINS bases are refreshed only under the injunction, while the two amounts are
    // recomputed in either case unless released.
    VerificaSituacaoIcms(false, false, PossuiLiminarExclusaoIcms(FornecedorNota()) == 1, !Liberado(QStringLiteral("chkLiberadoPIS")), !Liberado(QStringLiteral("chkLiberadoCOFINS")));
}

// Notes in situation C, F, O or R keep the entry closed, as does a negative type. Otherwise type 1
// closes it, because AtualizaICMSDestacado fills the value, and type 0 or 2 opens it. Under
// per-quantity taxation the enabled state isn't touched.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaICMSDestacado(int tipoTributacao) {
    auto* edit = Controle(QStringLiteral("Edt_ValorIcmsDestacadoNfe"));
    if (!edit) return;
    if (!V_TributacaoMonofasica) {
        const QString situacao = TextoNota("SITUACAO").left(1);
        if (situacao == QLatin1String("C") || situacao == QLatin1String("F") || situacao == QLatin1String("O") ||
            situacao == QLatin1String("R")) {
            edit->SetEnabled(false);
        } else if (tipoTributacao < 0) {
            edit->SetEnabled(false);
        } else {
            edit->SetEnabled(tipoTributacao != 1);
            edit->SetReadOnly(!edit->Enabled());
        }
    }
    // Runs on each path, so the colour matches the final state even where that state was left
    // unchanged.
    edit->SetColor(edit->Enabled() ? ui::clWindow : ui::clBtnFace);
    edit->SetFontColor(ui::clWindowText);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaAbaDifal() {
    auto* aba = Controle<ui::TabSheet>(QStringLiteral("tbDifal"));
    if (!aba) return;
    // Goes through an integer so that the text is made of plain digits and its first character can
    // be tested.
    const QString cfop = MainTable && MainTable->Active()
                             ? QString::number(qint64(NumeroCampo("CODIGO_NATUREZA_OPERACAO")))
                             : QString();
    // The tab appears for CFOPs starting with 2 or 3: 2551 shows it, 1556 hides it. V_CteDifal
    // shows it whatever the CFOP, an empty one included.
    const bool mostra = (NumeroCampo("CODIGO_NATUREZA_OPERACAO") != 0 &&
                         (cfop.startsWith(QLatin1Char('2')) || cfop.startsWith(QLatin1Char('3')))) ||
                        V_CteDifal;
    aba->SetEnabled(mostra);
    aba->SetTabVisible(mostra);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl4Change(ui::Component&) {
    auto* paginas = Controle<ui::PageControl>(QStringLiteral("PageControl4"));
    if (!paginas || !paginas->ActivePage()) return;
    // Pages are matched by their exact caption, so "ICMS" and "ICMS ST" stay apart. Changing a
    // caption on the form requires the same change here, or the page opens without moving the
    // focus.
    static const std::pair<const char*, const char*> focos[] = {
        {"ICMS", "DBEdit20"},       {"ICMS ST", "DbEdtAliquotaAproveitamentoICMSST"},
        {"IPI", "DBEdit38"},        {"PIS/COFINS", "DBEdit51"},
        {"ISS", "DBEdit58"},        {"IVA", "DBEditBaseIVA"}};
    const QString aba = paginas->ActivePage()->Caption();
    for (const auto& [titulo, controle] : focos)
        if (aba == QString::fromUtf8(titulo)) FocaEntrada(QLatin1String(controle));
}

