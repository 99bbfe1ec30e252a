/*
 * Runs the list of return reasons over one cached-update query that is filtered by the ATIVO
 * parameter. The radio group holds the filter: FormShow and AbreMotivos turn its index into the
 * parameter while the query is closed. The new, change and delete handlers hand this same query to
 * the record form, so list and form work on one dataset and share its current row. The query's
 * NewRecord and BeforePost events fill the defaults and keep the Sim/Não display columns in step
 * with their flags. FormCreate has to run before those handlers, since it creates the record form
 * they call.
 */
#include "sales/notes/returns/U_MotivoDevolucao.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_MotivoDevolucaoDetalhe.h"

TF_MotivoDevolucao* F_MotivoDevolucao = nullptr;

namespace {

// The two DECODE columns are display text only, and the insert and update statements below don't
// write them. DECODE yields 'Não' for 0 alone, so any other value, NULL included, reads 'Sim'.
const char* const SqlMotivos =
    "SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO,\n"
    "       M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO, M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO,\n"
    "       M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE,\n"
    "       M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,\n"
    "       DECODE(M.QUEBRA_PESO, 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO,\n"
    "       DECODE(M.CONFIRMAR_MOTIVO, 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR\n"
    "  FROM VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA M\n"
    " WHERE M.ATIVO = :ATIVO\n"
    "/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\n"
    " ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA\n";

// Follows the non-zero rule of the SELECT's DECODE, so a row edited in memory shows the same word
// it will show once read again: 0 gives Não, 1 gives Sim.
QString SimNao(data::Field* f) {
    return f->AsInteger() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

}  // namespace

// The data source takes the address of the query, so the query has to stay declared before it in
// the class.
TF_MotivoDevolucao::TF_MotivoDevolucao(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_MotivoDevolucao")),
      Q_MotivoDevolucao(&Data_Base(), "Q_MotivoDevolucao"),
      UPD_MotivoDevolucao("UPD_MotivoDevolucao"),
      DS_MotivoDevolucao(&Q_MotivoDevolucao) {
    SetCaption(QStringLiteral("Motivo Devolução"));
    SetClientWidth(560);
    SetClientHeight(380);

    // The statement holds accented text ('Não'), so its bytes have to be read as UTF-8.
    Q_MotivoDevolucao.SQL().SetText(QString::fromUtf8(SqlMotivos));
    // With cached updates a post stays in the dataset until the updates are applied; the three
    // statements of the update object then do the writing.
    Q_MotivoDevolucao.SetCachedUpdates(true);
    // Writes six columns. The other columns the SELECT reads, such as GERA_ENTRADA_ESTOQUE, are
    // left to what the table gives a new row.
    UPD_MotivoDevolucao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, "
        "QUEBRA_PESO,\n"
        "  CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)\n"
        "VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO,\n"
        "  :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)"));
    // The row is found by the OLD_ value of its key, and the key itself is not among the columns
    // set, so a change never renumbers a reason.
    UPD_MotivoDevolucao.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA SET DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO,\n"
        "  CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO = "
        ":ID_SETOR_OCORRENCIA_DEVOLUCAO,\n"
        "  ATIVO = :ATIVO\n"
        " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    UPD_MotivoDevolucao.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = "
                       ":OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    Q_MotivoDevolucao.SetUpdateObject(&UPD_MotivoDevolucao);
    Q_MotivoDevolucao.OnNewRecord = [this](data::Dataset& d) { Q_MotivoDevolucaoNewRecord(d); };
    Q_MotivoDevolucao.BeforePost = [this](data::Dataset& d) { Q_MotivoDevolucaoBeforePost(d); };

    rdgAtivos = new ui::RadioGroup(this, QStringLiteral("rdgAtivos"), this);
    rdgAtivos->SetAlign(ui::alTop);
    rdgAtivos->SetHeight(40);
    rdgAtivos->SetColumns(2);
    rdgAtivos->SetItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    // The first choice is made before OnClick is attached, so it can't open the query while the
    // form is still being built.
    rdgAtivos->SetItemIndex(0);
    rdgAtivos->OnClick = [this](ui::Component& s) { rdgAtivosClick(s); };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_MotivoDevolucao);
    // Rows change through the record form only; the grid serves to pick the row that form will
    // show.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    auto coluna = [this](const QString& campo, const QString& titulo, int largura, bool centro) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = campo;
        c->Title.Caption = titulo;
        c->Width = largura;
        if (centro) {
            c->Alignment = int(ui::taCenter);
            c->Title.Alignment = int(ui::taCenter);
        }
    };
    coluna(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("Código"), 60, false);
    coluna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260, false);
    // Shows the derived text column, not the 0/1 flag QUEBRA_PESO that the record form edits.
    coluna(QStringLiteral("DESCRICAO_QUEBRA_PESO"), QStringLiteral("Quebra de Peso"), 95, true);
    coluna(QStringLiteral("DESCRICAO_CONFIRMAR"), QStringLiteral("Confirmar Motivo"), 105, true);
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { OnCliqueTitulo(c); };
    DBGrid1->OnDblClick = [this](ui::Component& s) { B_AlteraClick(s); };
    Grid = DBGrid1;

    // B_NovoClick overrides nothing in the base class, unlike the change and delete handlers, so
    // its button is wired here.
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
}

TF_MotivoDevolucao::~TF_MotivoDevolucao() {
    // Clears the global only if it still points to this form; a list created later may have taken
    // its place.
    if (F_MotivoDevolucao == this) F_MotivoDevolucao = nullptr;
}

void TF_MotivoDevolucao::FormCreate(ui::Component& sender) {
    TF_EntryGrid2::FormCreate(sender);
    F_MotivoDevolucao = this;
    MainTable = &Q_MotivoDevolucao;
    // The record form binds its controls to DS_MotivoDevolucao in its constructor and is owned by
    // this list, so one instance serves every edit while the list exists.
    F_MotivoDevolucaoDetalhe = CriaForm<TF_MotivoDevolucaoDetalhe>(this);
}

void TF_MotivoDevolucao::FormShow(ui::Component& sender) {
    // Sets the filter but doesn't open the query: the base FormShow runs with it closed and the
    // parameter ready. Index 1 gives ATIVO = 0; index 0, or no selection, gives 1.
    Q_MotivoDevolucao.Close();
    Q_MotivoDevolucao.ParamByName(QStringLiteral("ATIVO"))->SetAsInteger(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
    TF_EntryGrid2::FormShow(sender);
}

void TF_MotivoDevolucao::FormDestroy(ui::Component& sender) {
    // The record form is this list's component and goes with it.
    F_MotivoDevolucaoDetalhe = nullptr;
    TF_EntryGrid2::FormDestroy(sender);
}

// A new parameter value takes effect only when the query is opened again, hence the close first.
// The record form also calls this on closing, so a reason whose ATIVO was changed there drops out
// of the list shown.
void TF_MotivoDevolucao::AbreMotivos() {
    Q_MotivoDevolucao.Close();
    Q_MotivoDevolucao.ParamByName(QStringLiteral("ATIVO"))->SetAsInteger(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
    Q_MotivoDevolucao.Open();
}

void TF_MotivoDevolucao::rdgAtivosClick(ui::Component&) {
    AbreMotivos();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_MotivoDevolucao::B_NovoClick(ui::Component&) {
    F_MotivoDevolucaoDetalhe->NovoRegistro(&Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_AlteraClick(ui::Component&) {
    F_MotivoDevolucaoDetalhe->AlteraRegistro(&Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick(ui::Component&) {
    F_MotivoDevolucaoDetalhe->ExcluiRegistro(&Q_MotivoDevolucao);
}

// The code is drawn as soon as the row is inserted, so an abandoned insert leaves its number
// unused. The two texts are set by hand because the SELECT has not computed them for this row.
// ATIVO starts at 1 even while the inactive reasons are listed, so a reason saved that way is
// missing from the list until the filter is switched.
void TF_MotivoDevolucao::Q_MotivoDevolucaoNewRecord(data::Dataset& d) {
    d.FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("Velda_Ven.Sq_Motivo_Devolucao_Venda")));
    d.FieldByName(QStringLiteral("QUEBRA_PESO"))->SetAsInteger(0);
    d.FieldByName(QStringLiteral("CONFIRMAR_MOTIVO"))->SetAsInteger(1);
    d.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))->SetAsString(QStringLiteral("Sim"));
    d.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO"))->SetAsString(QStringLiteral("Não"));
    d.FieldByName(QStringLiteral("ATIVO"))->SetAsInteger(1);
}

// The texts were computed when the row was read, and the form edits only the flags. Ticking the
// weight box turns QUEBRA_PESO from 0 to 1, and this step turns its text from Não to Sim before
// the grid shows the row.
void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost(data::Dataset& d) {
    d.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO"))
        ->SetAsString(SimNao(d.FieldByName(QStringLiteral("QUEBRA_PESO"))));
    d.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))
        ->SetAsString(SimNao(d.FieldByName(QStringLiteral("CONFIRMAR_MOTIVO"))));
}
