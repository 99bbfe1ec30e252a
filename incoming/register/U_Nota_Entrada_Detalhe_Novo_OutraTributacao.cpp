// TF_Nota_Entrada_Detalhe_Novo: the note's other taxes and withholdings (the lower group of the tax tab):
// the line's defaults, the checks of its tax type and base before it is saved, the regeneration after it,
// the grid's buttons and the check of the withheld taxes' title parameters.

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Needs a live host form. AfterScroll tests the pointer itself, as the lines may scroll without an
// open note; the other steps count on a note being open.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// This is a field of the note, not of the tax line. The line's own fields are read through
// Q_Outra_Tributacao.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// "#.00########": at least two decimals, at most ten, a point as the separator.
QString FormataBase(double v) {
    // Starts from ten fixed decimals and drops trailing zeros while more than two remain: 1234.5
    // gives 1234.5000000000, then 1234.50, where the point stands third from the end and the loop
    // stops.
    QString t = QString::number(v, 'f', 10);
    while (t.endsWith(QLatin1Char('0')) && t.indexOf(QLatin1Char('.')) < t.size() - 3) t.chop(1);
    // The zero before the point goes only for positive values below one: 0.5 passes through 0.50
    // and .50 and ends as ,50, while -0.5 keeps its zero and ends as -0,50.
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    // The text has just the one point and no thousands separator, so the replacement touches only
    // the decimal mark.
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// Only 2 and 4 decimals exist here. Any other request falls back to 2, so asking for 3 also rounds
// to 2.
double TF_Nota_Entrada_Detalhe_Novo::ArredondaValor(int casas, double valor) {
    // Halves go to the even neighbour, of the decimal value (binary noise makes no half of it).
    return ArredondaDecimais(casas == 4 ? 4 : 2, valor);
}

// Sets up the line query once: cached updates, the three statements that write them, the events of
// the line and the buttons of the grid.
void TF_Nota_Entrada_Detalhe_Novo::PreparaOutraTributacao() {
    // With cached updates a Post only keeps the line in memory; the statements below run when the
    // updates are applied. The checks of BeforePost therefore run before anything reaches the
    // table.
    Q_Outra_Tributacao.SetCachedUpdates(true);
    Q_Outra_Tributacao.SetUpdateObject(&Upd_Outra_Tributacao);
    // A typed line is "M", so that the regeneration of the automatic lines keeps it.
    Upd_Outra_Tributacao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
        "  CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,\n"
        "  CODIGO_NATUREZA_OPERACAO, DESTACADO, ID_TIPO_RETENCAO_IRRF, LIBERADO_IMPOSTO_CREDITADO, ORIGEM)\n"
        "VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, 1,\n"
        "  NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0), NVL(:IMPOSTO_CREDITADO, 0), :CODIGO_NATUREZA_OPERACAO,\n"
        "  :DESTACADO, :ID_TIPO_RETENCAO_IRRF, :LIBERADO_IMPOSTO_CREDITADO, 'M')"));
    // The row is found by the key it had when read, through the OLD_ parameter. ORIGEM is not
    // among the columns, so editing a line does not change whether it counts as typed or
    // generated.
    Upd_Outra_Tributacao.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.TRIBUTACAO_ENTRADA SET CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,\n"
        "       BASE_CALCULO = NVL(:BASE_CALCULO, 0), ALIQUOTA = NVL(:ALIQUOTA, 0),\n"
        "       IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0), DESTACADO = :DESTACADO,\n"
        "       ID_TIPO_RETENCAO_IRRF = :ID_TIPO_RETENCAO_IRRF, LIBERADO_IMPOSTO_CREDITADO = :LIBERADO_IMPOSTO_CREDITADO\n"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    Upd_Outra_Tributacao.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    // The handlers take no dataset and work on Q_Outra_Tributacao directly, so they cannot be
    // shared with another query.
    Q_Outra_Tributacao.AfterInsert = [this](data::Dataset&) { Q_Outra_TributacaoAfterInsert(); };
    Q_Outra_Tributacao.BeforePost = [this](data::Dataset&) { Q_Outra_TributacaoBeforePost(); };
    Q_Outra_Tributacao.AfterPost = [this](data::Dataset&) { Q_Outra_TributacaoAfterPost(); };
    // Sets the buttons for the line now current. A generated line ("A") can be neither changed nor
    // deleted. A typed line on a note in situation "F" can be changed but not deleted. With no
    // lines the buttons keep their last state.
    Q_Outra_Tributacao.AfterScroll = [this](data::Dataset&) {
        if (!F_Nota_Entrada_Novo || !Nota().Active() || Q_Outra_Tributacao.IsEmpty()) return;
        const bool gerada = Q_Outra_Tributacao.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
        const QString situacao = Campo("SITUACAO")->AsString();
        b_modifica_tributacao->SetEnabled(!gerada);
        b_del_tributacao->SetEnabled(!gerada && situacao != QLatin1String("C") && situacao != QLatin1String("F"));
    };
    b_add_tributacao->OnClick = [this](ui::Component&) {
        if (!b_add_tributacao->Enabled()) return;
        // The note is put in edit state, saved by Grava and put in edit state again, as the save
        // may have ended it. The save comes before the new line, which takes the note's key.
        if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
        Grava();
        if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
        F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->NovoRegistro(&Q_Outra_Tributacao);
    };
    b_modifica_tributacao->OnClick = [this](ui::Component&) {
        if (!b_modifica_tributacao->Enabled()) return;
        // Changing a line by hand ends the note's freshly imported state; adding or deleting one
        // does not touch the flag here.
        NotaRecemImportada = false;
        F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->AlteraRegistro(&Q_Outra_Tributacao);
    };
    b_del_tributacao->OnClick = [this](ui::Component&) {
        if (!b_del_tributacao->Enabled() || Q_Outra_Tributacao.IsEmpty()) return;
        F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->ExcluiRegistro(&Q_Outra_Tributacao);
    };
}

// Fills a new line before the user sees it. The values are only defaults, and BeforePost may still
// change DESTACADO.
void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterInsert() {
    data::Query& t = Q_Outra_Tributacao;
    // The key is drawn when the line is begun, not when it is saved, so a line still in the cache
    // already has its identity. An abandoned line uses up its number.
    t.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_TRIBUTACAO_ENTRADA")));
    t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    t.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(1);
    // A blank Edit1 leaves the operation nature null instead of storing an empty text.
    if (!Edit1->Text().isEmpty())
        t.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsString(Edit1->Text());
    t.FieldByName(QStringLiteral("DESTACADO"))->SetAsInteger(1);
    t.FieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"))->SetAsInteger(0);
    // The insert statement writes 'M' by itself; setting it here too lets AfterScroll treat the
    // line as typed while it is still only in memory.
    t.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
}

// Runs the checks in order, and each refusal shows its message and then aborts, which stops the
// Post and leaves the line open for correction. The query of step 1 also serves steps 2 and 5, so
// it must come first and have a row.
void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoBeforePost() {
    data::Query& t = Q_Outra_Tributacao;
    const QVariant tipo = t.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value();
    // The country is the one the line query was opened with, so that parameter must be filled
    // before any line is posted.
    const QVariant pais = t.ParamByName(QStringLiteral("codigo_pais"))->Value();
    // 1. The type must belong to the company's country, serve incoming notes and the note's category;
    // with Brazil the main taxes (and ISS outside freight) have their own lines.
    data::Query q(&Data_Base());
    // A null PERMITIR_TODAS_CATEGORIAS lets the type serve all categories. For country 55 and a
    // note that is not freight, type 11 is refused; on a freight note it passes, while type 4 is
    // refused on both. Elsewhere the list of numbers excludes nothing.
    q.SQL().SetText(QStringLiteral(
        "SELECT T.RETENCAO_FONTE, NVL(T.BASE_CALCULO_CUMULATIVA, 0) BASE_CALCULO_CUMULATIVA\n"
        "  FROM VELDA_FIS.PAIS P\n"
        "  JOIN VELDA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = P.ID_PAIS\n"
        "  JOIN VELDA_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO\n"
        " WHERE P.CODIGO_PAIS = :pais AND T.CODIGO_TIPO_IMPOSTO = :tipo AND T.ENTRADA = 1\n"
        "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1\n"
        "        OR EXISTS (SELECT 1 FROM VELDA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
        "                    WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "                      AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria))\n"
        "   AND (NVL(:pais, 0) <> 55\n"
        "        OR (NVL(:frete, 0) <> 0 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8))\n"
        "        OR (NVL(:frete, 0) = 0 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8, 11)))"));
    q.ParamByName(QStringLiteral("pais"))->SetValue(pais);
    q.ParamByName(QStringLiteral("tipo"))->SetValue(tipo);
    q.ParamByName(QStringLiteral("categoria"))->SetValue(Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    q.ParamByName(QStringLiteral("frete"))->SetValue(Campo("EH_FRETE")->Value());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Tipo imposto inválido !"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        // Abort raises an exception, so nothing below runs with an empty result.
        rtl::Abort();
    }
    // 2. A tax withheld at source is not shown on the document.
    if (q.FieldByName(QStringLiteral("RETENCAO_FONTE"))->AsInteger() == 1)
        t.FieldByName(QStringLiteral("DESTACADO"))->SetAsInteger(0);
    // 3. A type that goes to the income-tax return needs its retention code.
    data::Field* codigo = t.FieldByName(QStringLiteral("CODIGO_RETENCAO"));
    // Whether the code is required is read from the panel of the line's form, so that form must
    // exist and its panel must already match the chosen type when the line is posted.
    if (F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->PanelCodigoRetencao->Visible() && codigo->IsNull()) {
        ui::MessageDlg(QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // 4. The code must be one the type allows; the line keeps its retention type.
    if (codigo->IsNull()) {
        // Without this, a line whose code was erased would keep the retention type of the old
        // code.
        t.FieldByName(QStringLiteral("ID_TIPO_RETENCAO_IRRF"))->Clear();
    } else {
        QVariant id;
        // The test is for null and not for empty: null means the pair of tax and code is not
        // allowed, while an allowed code may have a blank description. The same call brings the
        // retention type in id.
        if (DescricaoRetencaoPermitida(tipo, codigo->Value(), &id).isNull()) {
            ui::MessageDlg(QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o "
                                          "cadastro de Tipo Imposto!"),
                           ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
        // This identifier is what the insert and update statements store; the typed code itself is
        // not among their columns.
        t.FieldByName(QStringLiteral("ID_TIPO_RETENCAO_IRRF"))->SetValue(id);
    }
    // 5. The base may exceed the note's total only for a cumulative base.
    const double total = Campo("VALOR_TOTAL")->AsFloat();
    // Both values are rounded to cents before they are compared. With a total of 100.00, a base of
    // 100.004 becomes 100.00 and passes, and 100.01 is refused. The message shows the values
    // before rounding, with up to ten decimals.
    const double base = t.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat();
    if (q.FieldByName(QStringLiteral("BASE_CALCULO_CUMULATIVA"))->AsInteger() == 0 &&
        ArredondaValor(2, total) < ArredondaValor(2, base)) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: a base de cálculo informada (") + FormataBase(base) +
                           QStringLiteral(") está maior que o total da nota (") + FormataBase(total) + QStringLiteral(")"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

// Answers two things at once: whether the tax allows the code, by a null or non-null text, and
// which retention type it is, through the optional pointer. On a refusal the pointer's target is
// left unchanged.
QString TF_Nota_Entrada_Detalhe_Novo::DescricaoRetencaoPermitida(const QVariant& tipoImposto, const QVariant& codigoRetencao,
                                                                QVariant* idTipoRetencao) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT R.ID_TIPO_RETENCAO_IRRF, R.DESCRICAO\n"
        "  FROM VELDA_FIS.TIPO_RETENCAO_IRRF R\n"
        "  JOIN VELDA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF\n"
        " WHERE R.CODIGO_RETENCAO = :codigo AND P.CODIGO_TIPO_IMPOSTO = :tipo"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(codigoRetencao);
    q.ParamByName(QStringLiteral("tipo"))->SetValue(tipoImposto);
    q.Open();
    if (q.IsEmpty()) return QString();
    // Only the first row is read, and callers that want just the description may pass a null
    // pointer.
    if (idTipoRetencao) *idTipoRetencao = q.Fields(0)->Value();
    const QString descricao = q.Fields(1)->AsString();
    // A permitted code without a description must not come back as null, since the caller would
    // take that for a refusal.
    return descricao.isNull() ? QStringLiteral("") : descricao;
}

// Runs after each posted line, new or changed: it sets whether the entry date may be edited and
// has the database regenerate the note's automatic lines.
void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterPost() {
    const QDate custo = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE")).toDate();
    const QVariant entrada = Campo("DATA_ENTRADA")->Value();
    // The date is locked only when the cost date is later than the entry: with costs at 31/03, an
    // entry of 15/03 is locked and one of 31/03 stays open. A missing date on either side leaves
    // it open.
    DBDateEdit1->SetEnabled(!(custo.isValid() && !entrada.isNull() && custo > entrada.toDate()));
    // The generation replaces the automatic lines itself; the typed line is applied by the save.
    data::Query q(&Data_Base());
    // The block commits on its own, and with it anything else pending in the same database
    // session. The line just posted is still in the cache, so the procedure does not find its new
    // values in the table.
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:nota);\n"
        "  COMMIT;\n"
        "END;"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.ExecSQL();
}

// Returns true when each withheld tax of the note that generates a title has its parameters for
// the note's company, and also when the note has no such tax. Otherwise it lists the types,
// returns false and leaves it to the caller to stop.
bool TF_Nota_Entrada_Detalhe_Novo::Valida_GeracaoTitPagar_ImpostosRetidos(double nota) {
    data::Query q(&Data_Base());
    // Reads the lines already written to the table, so those still in the cache do not count.
    // DISTINCT names a type once even if several lines use it.
    q.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT T.CODIGO_TIPO_IMPOSTO, T.DESCRICAO\n"
        "  FROM VELDA_MAT.TRIBUTACAO_ENTRADA TE\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = TE.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN VELDA_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = TE.CODIGO_TIPO_IMPOSTO\n"
        " WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.RETENCAO_FONTE = 1 AND T.GERA_TITULO_PAGAR = 1\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.TIPO_IMPOSTO_TITULO TT\n"
        "                    WHERE TT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND TT.CODIGO_EMPRESA = N.CODIGO_EMPRESA)\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.Open();
    if (q.IsEmpty()) return true;
    QString texto = QStringLiteral("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro "
                                   "Tipo Imposto!\rTipo Imposto: ");
    // Each type goes on a line of its own, as code and description joined by a hyphen, in the
    // order of the codes.
    for (q.First(); !q.Eof(); q.Next())
        texto += QLatin1Char('\r') + q.Fields(0)->AsString() + QLatin1Char('-') + q.Fields(1)->AsString();
    ui::MessageBox(texto, QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}
