// TF_Nota_Entrada_Detalhe_Novo: the document model and series of the header, the Transporte tab (carrier,
// freight and transport modality, plate, cities, volumes) and the Energia tab of utility bills.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Dereferences the note form's pointer without testing it, so callers go through TemNota() or
// EmEdicaoNota() first. Campo() and Modelo() carry the same precondition.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// The pointer is tested first: the short circuit keeps Nota() from being reached when there is no
// note form.
bool TemNota() {
    return F_Nota_Entrada_Novo && Nota().Active();
}

// Guard for the handlers that write to the note. A note that is merely being shown is open but
// neither in edit nor in insert, so those handlers leave it untouched.
bool EmEdicaoNota() {
    return TemNota() && (Nota().State() == data::dsEdit || Nota().State() == data::dsInsert);
}

// Null and 0 come out alike, which lets the callers treat "not filled" and "zero" as one case, as
// in the <= 0 tests on carrier and participant.
double Numero(data::Field* f) {
    return f->IsNull() ? 0 : f->AsFloat();
}

// Trimmed because the code is compared with exact literals: a value padded to "57 " would
// otherwise match none of them.
QString Modelo() {
    return Campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
}

// Exact, case-sensitive comparison against each literal; an empty string matches only if the list
// holds one.
bool Um(const QString& s, std::initializer_list<const char*> valores) {
    for (const char* v : valores)
        if (s == QLatin1String(v)) return true;
    return false;
}

// These three models get the category's freight and modality rules in ConfiguraAbaTransporte(),
// and leaving them for another model clears the freight fields. Expects an already trimmed code.
bool ModeloTransporte(const QString& m) {
    return Um(m, {"57", "63", "67"});
}

void Aviso(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

// A control that cannot take focus at the moment, for instance on a hidden tab, is skipped, so the
// warning or lookup that asked for the focus still goes on.
void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

}  // namespace

// Builds the controls of both tabs, prepares the queries without opening them and connects the
// events. tbsTransporte, tbsEnergia, DBEdtModeloDocumento and DBEdit3 must already exist, since
// they serve as parents or receive handlers here.
void TF_Nota_Entrada_Detalhe_Novo::CriaAbasTransporteEnergia() {
    // Chosen once, at creation: every bound control below keeps this address, so a note form that
    // appears later does not rebind them.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    // The helper lambdas capture this variable by reference. Assigning it between calls is what
    // decides the panel in which the next controls land, so the order of the statements below
    // matters.
    ui::Control* pai = nullptr;
    auto rotulo = [this, &pai](const char* nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, QLatin1String(nome), pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, 110, 15);
        return l;
    };
    auto edit = [this, &pai, fonte](const char* nome, const char* campo, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), pai);
        e->SetBounds(x, y, largura, 21);
        e->SetDataSource(fonte);
        e->SetDataField(QLatin1String(campo));
        return e;
    };
    auto texto = [this, &pai, fonte](const char* nome, const char* campo, int x, int y, int largura) {
        auto* t = new ui::DBText(this, QLatin1String(nome), pai);
        t->SetBounds(x, y, largura, 17);
        t->SetDataSource(fonte);
        t->SetDataField(QLatin1String(campo));
        return t;
    };
    auto botao = [this, &pai](const char* nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pai);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    auto panel = [this, &pai](const char* nome, int x, int y, int largura, int altura) {
        auto* p = new ui::Panel(this, QLatin1String(nome), pai);
        p->SetBounds(x, y, largura, altura);
        return p;
    };

    PnlTransporte = new ui::Panel(this, QStringLiteral("PnlTransporte"), tbsTransporte);
    PnlTransporte->SetAlign(ui::alLeft);
    // The three panels of the first row sit side by side inside this width: 368 + 186 + 104 = 658
    // of 660. Widening one means moving those to its right, whose left edges are fixed at 368 and
    // 554.
    PnlTransporte->SetWidth(660);
    pai = PnlTransporte;
    Panel4 = panel("Panel4", 0, 0, 368, 42);
    pai = Panel4;
    Label16 = rotulo("Label16", QStringLiteral("Transportadora"), 4, 2);
    DBEdit13 = edit("DBEdit13", "SEQUENCIAL_TRANSPORTADORA", 4, 18, 60);
    b_transportadora = botao("b_transportadora", 66, 18);
    DBText18 = texto("DBText18", "RAZAO_SOCIAL", 92, 22, 150);
    Label18 = rotulo("Label18", QStringLiteral("Placa Veículo / UF"), 250, 2);
    DBEdit14 = edit("DBEdit14", "PLACA_VEICULO", 250, 18, 80);
    DBEdit15 = edit("DBEdit15", "UF_PLACA", 334, 18, 30);
    // Back to the outer panel before the next group is created; otherwise the modality panel would
    // be nested inside Panel4 and placed relative to it.
    pai = PnlTransporte;
    Pn_ModalidadeTransporte = panel("Pn_ModalidadeTransporte", 368, 0, 186, 42);
    pai = Pn_ModalidadeTransporte;
    Label20 = rotulo("Label20", QStringLiteral("Modalidade Transporte"), 2, 2);
    Label20->SetWidth(140);
    DBEdit17 = edit("DBEdit17", "CODIGO_MODALIDADE_TRANSPORTE", 2, 18, 40);
    b_modalidade = botao("b_modalidade", 44, 18);
    DBText19 = texto("DBText19", "DESCRICAO_MODALIDADE_TRANSP", 70, 22, 112);
    pai = PnlTransporte;
    Pn_ModalidadeFrete = panel("Pn_ModalidadeFrete", 554, 0, 104, 42);
    pai = Pn_ModalidadeFrete;
    Label17 = rotulo("Label17", QStringLiteral("Modalidade Frete"), 2, 2);
    Label17->SetWidth(100);
    // Shows the description from Q_ModalidadeFrete and stores that query's CODIGO in TIPO_FRETE,
    // so the note holds the letter or digit computed there, not the raw CODIGO_MODALIDADE_FRETE.
    DBLookupComboBox2 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox2"), Pn_ModalidadeFrete);
    DBLookupComboBox2->SetBounds(2, 18, 100, 21);
    DBLookupComboBox2->SetDataSource(fonte);
    DBLookupComboBox2->SetDataField(QStringLiteral("TIPO_FRETE"));
    DBLookupComboBox2->SetListSource(&DS_ModalidadeFrete);
    DBLookupComboBox2->SetKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox2->SetListField(QStringLiteral("DESCRICAO"));
    pai = PnlTransporte;
    lblCidadeOrigem = rotulo("lblCidadeOrigem", QStringLiteral("Município Origem"), 4, 44);
    DBEdit19 = edit("DBEdit19", "ORIGEM_FRETE", 4, 60, 60);
    btnCidadeOrigem = botao("btnCidadeOrigem", 66, 60);
    DBText3 = texto("DBText3", "CID_ORIG_DESC", 92, 64, 230);
    lblCidadeDestino = rotulo("lblCidadeDestino", QStringLiteral("Município Destino"), 330, 44);
    DBEdit22 = edit("DBEdit22", "DESTINO_FRETE", 330, 60, 60);
    btnCidadeDestino = botao("btnCidadeDestino", 392, 60);
    DBText20 = texto("DBText20", "CID_DEST_DESC", 418, 64, 236);
    PnlQuantVol = new ui::Panel(this, QStringLiteral("PnlQuantVol"), tbsTransporte);
    // Takes whatever width the left-aligned PnlTransporte leaves free on the same tab.
    PnlQuantVol->SetAlign(ui::alClient);
    pai = PnlQuantVol;
    lblQtdVolumes = rotulo("lblQtdVolumes", QStringLiteral("Qtd. Volumes"), 4, 2);
    lblQtdVolumes->SetWidth(76);
    DBEdit12 = edit("DBEdit12", "QUANTIDADE_VOLUMES", 4, 18, 70);
    lblEspVol = rotulo("lblEspVol", QStringLiteral("Espécie Volumes"), 84, 2);
    DBEdit18 = edit("DBEdit18", "ESPECIE_VOLUMES", 84, 18, 100);
    PnlQuantVol->SetVisible(false);

    pnlNotaEnergiaEletrica = new ui::Panel(this, QStringLiteral("pnlNotaEnergiaEletrica"), tbsEnergia);
    pnlNotaEnergiaEletrica->SetAlign(ui::alClient);
    pai = pnlNotaEnergiaEletrica;
    rotulo("Label69", QStringLiteral("Tipo Ligação"), 4, 2);
    rotulo("Label70", QStringLiteral("Grupo Tensão"), 220, 2);
    // Takes the energy panel directly as parent instead of following pai, and fixes the row at 18,
    // under the two labels. Both lists must expose columns called CODIGO and DESCRICAO.
    auto lista = [this, fonte](const char* nome, const char* campo, data::DataSource* origem, int x, int largura) {
        auto* c = new ui::DBLookupComboBox(this, QLatin1String(nome), pnlNotaEnergiaEletrica);
        c->SetBounds(x, 18, largura, 21);
        c->SetDataSource(fonte);
        c->SetDataField(QLatin1String(campo));
        c->SetListSource(origem);
        c->SetKeyField(QStringLiteral("CODIGO"));
        c->SetListField(QStringLiteral("DESCRICAO"));
        return c;
    };
    cmbTipoLigacao = lista("cmbTipoLigacao", "CODIGO_TIPO_LIGACAO", &DS_TipoLigacao, 4, 200);
    cmbGrupoTensao = lista("cmbGrupoTensao", "CODIGO_GRUPO_TENSAO", &DS_GrupoTensao, 220, 260);

    // The datasets of the model, the freight and transport modalities and the energy lists.
    struct {
        data::Query* q;
        const char* nome;
    } consultas[] = {{&Q_EspecieSerie, "Q_EspecieSerie"},
                     {&Q_ModalidadeFrete, "Q_ModalidadeFrete"},
                     {&Q_ModalidadeTransporte, "Q_ModalidadeTransporte"},
                     {&Q_TipoLigacao, "Q_TipoLigacao"},
                     {&Q_GrupoTensao, "Q_GrupoTensao"}};
    for (const auto& c : consultas) {
        c.q->SetDatabase(&Data_Base());
        c.q->SetName(QLatin1String(c.nome));
    }
    // The model's default series is formatted by the database with the model's own mask. With
    // SERIE_PADRAO '1' and FORMATO_SERIE '000', TO_CHAR gives ' 001', with a blank kept for the
    // sign, and LTRIM leaves '001'.
    Q_EspecieSerie.SQL().SetText(QStringLiteral(
        "SELECT ESPECIE_PADRAO, SERIE_PADRAO, FORMATO_SERIE,\n"
        "       LTRIM(TO_CHAR(TO_NUMBER(SERIE_PADRAO), FORMATO_SERIE)) SERIE_FORMATADA\n"
        "  FROM VELDA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :CODIGO"));
    // Parameters are bound at each opening, so a Close() followed by Open() is enough to read the
    // row for the note's current values.
    Q_EspecieSerie.BeforeOpen = [this](data::Dataset&) { Q_EspecieSerieBeforeOpen(); };
    // DECODE turns 0 into 'C' and 1 into 'F' and keeps the others as text, so 2 becomes '2'. The
    // version's first digit decides the filter: '4.00' gives 4, above 3, and lists every modality;
    // '3.10' gives 3 and lists only the six named; a Null version counts as 0 and also lists the
    // six.
    Q_ModalidadeFrete.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_MODALIDADE_FRETE, SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESCRICAO,\n"
        "       DECODE(CODIGO_MODALIDADE_FRETE, 0, 'C', 1, 'F', TO_CHAR(CODIGO_MODALIDADE_FRETE)) CODIGO\n"
        "  FROM VELDA_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)\n"
        "    OR TO_NUMBER(NVL(SUBSTR(:VERSAO_XML_NFE, 1, 1), '0')) > 3\n"
        " ORDER BY CODIGO_MODALIDADE_FRETE"));
    Q_ModalidadeFrete.BeforeOpen = [this](data::Dataset&) { Q_ModalidadeFreteBeforeOpen(); };
    DS_ModalidadeFrete.SetDataSet(&Q_ModalidadeFrete);
    // A category with neither a freight type nor a modality yields no row, so IsEmpty() in
    // ConfiguraAbaTransporte() means that the category imposes nothing.
    Q_ModalidadeTransporte.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_CATEGORIA_NOTA_ENT SEQUENCIAL_CATEGORIA_ENTRADA, TIPO_FRETE, ID_MODALIDADE_TRANSPORTE\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :sequencial_categoria_entrada\n"
        "   AND (TIPO_FRETE IS NOT NULL OR ID_MODALIDADE_TRANSPORTE IS NOT NULL)"));
    Q_ModalidadeTransporte.BeforeOpen = [this](data::Dataset&) { Q_ModalidadeTransporteBeforeOpen(); };
    // The two energy lists depend on no parameter, hence no BeforeOpen; once open they serve every
    // note.
    Q_TipoLigacao.SQL().SetText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM VELDA_FIS.V_TIPO_LIGACAO ORDER BY CODIGO"));
    DS_TipoLigacao.SetDataSet(&Q_TipoLigacao);
    Q_GrupoTensao.SQL().SetText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM VELDA_FIS.V_GRUPO_TENSAO ORDER BY CODIGO"));
    DS_GrupoTensao.SetDataSet(&Q_GrupoTensao);

    // Some of these handlers are also called directly by other methods, because writing a field
    // from code does not make the user leave the edit and so fires no OnExit.
    DBEdtModeloDocumento->OnExit = [this](ui::Component& s) { DBEdtModeloDocumentoExit(s); };
    DBEdit3->OnExit = [this](ui::Component& s) { DBEdit3Exit(s); };
    DBEdit13->OnExit = [this](ui::Component& s) { DBEdit13Exit(s); };
    DBEdit17->OnExit = [this](ui::Component& s) { DBEdit17Exit(s); };
    DBEdit19->OnExit = [this](ui::Component& s) { DBEdit19Exit(s); };
    DBEdit22->OnExit = [this](ui::Component& s) { DBEdit22Exit(s); };
    b_transportadora->OnClick = [this](ui::Component& s) { b_transportadoraClick(s); };
    b_modalidade->OnClick = [this](ui::Component& s) { b_modalidadeClick(s); };
    btnCidadeOrigem->OnClick = [this](ui::Component& s) { btnCidadeOrigemClick(s); };
    btnCidadeDestino->OnClick = [this](ui::Component& s) { btnCidadeDestinoClick(s); };
    // F3 clicks the field's lookup button while it is enabled.
    auto f3 = [](ui::SpeedButton* b) {
        // The button pointer is copied into the returned handler, which goes on living after the
        // call to f3 has ended.
        return [b](ui::Control&, int& key, ui::TShiftState) {
            // The Enabled() test makes the key obey the same lock as the mouse: after
            // TravaControlesTransporte() has disabled a button, the key opens no lookup either.
            if (key == 114 && b->Enabled()) b->Click();
        };
    };
    DBEdit13->OnKeyDown = f3(b_transportadora);
    DBEdit17->OnKeyDown = f3(b_modalidade);
    DBEdit19->OnKeyDown = f3(btnCidadeOrigem);
    DBEdit22->OnKeyDown = f3(btnCidadeDestino);
}

// Without an open note the parameter goes in as Null. CODIGO = NULL matches no row, so the query
// opens empty, a case DBEdit3Exit() handles by leaving the series alone.
void TF_Nota_Entrada_Detalhe_Novo::Q_EspecieSerieBeforeOpen() {
    Q_EspecieSerie.ParamByName(QStringLiteral("CODIGO"))
        ->SetValue(TemNota() ? Campo("CODIGO_MODELO_DOCUMENTO")->Value() : QVariant());
}

void TF_Nota_Entrada_Detalhe_Novo::Q_ModalidadeFreteBeforeOpen() {
    // The column itself is looked for as well, since FindField() gives null for a column the
    // parameter query does not have. When any of the three tests fails, the version is Null and
    // the short list of modalities results.
    const bool parametros = Q_Parametros.Active() && !Q_Parametros.IsEmpty() && Q_Parametros.FindField(QStringLiteral("VERSAO_XML_NFE"));
    Q_ModalidadeFrete.ParamByName(QStringLiteral("VERSAO_XML_NFE"))
        ->SetValue(parametros ? Q_Parametros.FieldByName(QStringLiteral("VERSAO_XML_NFE"))->Value() : QVariant());
}

// A Null category, or no open note, gives an empty result, which ConfiguraAbaTransporte() reads as
// a category without rules.
void TF_Nota_Entrada_Detalhe_Novo::Q_ModalidadeTransporteBeforeOpen() {
    Q_ModalidadeTransporte.ParamByName(QStringLiteral("sequencial_categoria_entrada"))
        ->SetValue(TemNota() ? Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value() : QVariant());
}

// ---- Model and series -----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(ui::Component&) {
    // Validates the typed model, then lets everything that depends on it follow: description and
    // id, series defaults, energy tab, transport tab, suggested carrier and finally the access
    // key. The former model is kept in v_codigo_modelo_documento_old until the end because several
    // of these steps compare against it.
    if (!EmEdicaoNota()) return;
    const QString modelo = Modelo();
    if (!Campo("CODIGO_MODELO_DOCUMENTO")->IsNull() && !modelo.isEmpty()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT DESCRICAO, ID_MODELO_DOCUMENTO_EFD FROM VELDA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(modelo);
        q.Open();
        if (q.IsEmpty()) {
            // Description and id are cleared before the warning so that they do not go on
            // describing the previous model. The typed code itself stays in the field for
            // correction.
            Campo("DESCRICAO_MODELO_DOCUMENTO")->SetAsString(QString());
            Campo("ID_MODELO_DOCUMENTO_EFD")->Clear();
            Aviso(QStringLiteral("Modelo do Documento inválido ou não cadastrado!"));
            Foca(DBEdtModeloDocumento);
            // Raises a silent exception: nothing below runs, and v_codigo_modelo_documento_old
            // still holds the last accepted model.
            rtl::Abort();
        }
        Campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        Campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(q.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->Value());
        // Closed first because the dataset may still hold the previous model's row; opening it
        // again rebinds CODIGO through BeforeOpen. DBEdit3Exit() relies on this row.
        Q_EspecieSerie.Close();
        Q_EspecieSerie.Open();
        ConfiguraAbaEnergia();
        if (modelo != v_codigo_modelo_documento_old) {
            // When NFeEstorno is 1 the transport tab stays available whatever the model. Otherwise
            // going from "57" to "55" hides the tab and clears the freight fields, while going
            // from "01" to "55" hides it and leaves those fields as they were.
            if (!ModeloTransporte(modelo) && NFeEstorno != 1) {
                tbsTransporte->SetTabVisible(false);
                if (ModeloTransporte(v_codigo_modelo_documento_old.trimmed())) {
                    Campo("TIPO_FRETE")->Clear();
                    Campo("CODIGO_MODALIDADE_TRANSPORTE")->Clear();
                    Campo("DESCRICAO_MODALIDADE_TRANSP")->Clear();
                }
            } else {
                // The tab has to be visible before the next call, since ConfiguraAbaTransporte()
                // returns at once for a hidden one.
                if (!tbsTransporte->TabVisible()) tbsTransporte->SetTabVisible(true);
                ConfiguraAbaTransporte();
            }
            exibePageControlInferior();
        }
        // Outside the test for a changed model on purpose of order: it needs the tab's final
        // visibility, and it makes its own tests for model and participant.
        SugereTransportadora();
        // Stored only now. Set any earlier, ConfiguraAbaTransporte() would see the model as
        // unchanged and would not copy the category's choices.
        v_codigo_modelo_documento_old = Campo("CODIGO_MODELO_DOCUMENTO")->AsString();
    } else {
        // A blank model only loses its description and id. The former model is not replaced, so
        // leaving "57" blank and then typing "57" again counts as no change and the tabs stay as
        // they are.
        Campo("DESCRICAO_MODELO_DOCUMENTO")->SetAsString(QString());
        Campo("ID_MODELO_DOCUMENTO_EFD")->Clear();
    }
    ExibeChaveAcesso();
    ExibePainelConsultaSefaz();
    // Visibility is read after the two calls above, which run for a filled model and for a blank
    // one alike.
    if (PnConsultaChaveAcesso->Visible()) {
        // The remembered key and its error flag are reset before the key's exit handler is called,
        // so that nothing kept from the former model enters the new pass.
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(*DBEdit_ChaveAcessoNFe);
    }
    // Comes last so that for any model other than "55" the flag ends as "N", whatever the handler
    // above left in it.
    if (Modelo() != QLatin1String("55")) ErroChaveAcessoSefaz = QStringLiteral("N");
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(ui::Component&) {
    // Rewrites the typed series with the mask of the model. Q_EspecieSerie only tells whether
    // there is a mask; the formatting itself is done by a second query on the typed value.
    if (!EmEdicaoNota()) return;
    // The model's defaults as last opened; opened for the header's model when they never were.
    if (!Q_EspecieSerie.Active()) Q_EspecieSerie.Open();
    const QString serie = Campo("SERIE")->AsString().trimmed();
    // An unknown model, a model without a mask or an empty series ends here, with the text left
    // exactly as typed.
    if (Q_EspecieSerie.IsEmpty() || Q_EspecieSerie.FieldByName(QStringLiteral("FORMATO_SERIE"))->IsNull() ||
        serie.isEmpty())
        return;
    // Formatted by Oracle so that the result follows the same rules as SERIE_FORMATADA: series "1"
    // with mask "000" becomes "001". TO_NUMBER takes a numeric series.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT LTRIM(TO_CHAR(TO_NUMBER(:SERIE), FORMATO_SERIE)) SERIE FROM VELDA_FIS.MODELO_DOCUMENTO_EFD\n"
        " WHERE CODIGO = :CODIGO"));
    q.ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(Modelo());
    q.Open();
    if (q.IsEmpty()) return;
    const QString formatada = q.FieldByName(QStringLiteral("SERIE"))->AsString();
    // The edit receives the text as well as the field, so that what is shown and what is stored
    // agree as the user moves on.
    DBEdit3->SetText(formatada);
    Campo("SERIE")->SetAsString(formatada);
}

// ---- Energy and transport tabs --------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaEnergia() {
    // Decides from the model whether the energy tab applies. The tab's visibility is set for any
    // open note, but the note's own fields are changed only in edit or insert.
    if (!TemNota()) return;
    const bool edicao = EmEdicaoNota();
    if (!Um(Modelo(), {"06", "28", "29", "66"})) {
        // A Null already reads as 0: the row is only touched when it names a value.
        if (edicao)
            for (const char* c : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
                if (Numero(Campo(c)) != 0) Campo(c)->SetAsInteger(0);
        // Hidden only after the two codes have been zeroed, so in edit or insert a note of another
        // model does not keep energy data the user can no longer see.
        tbsEnergia->SetTabVisible(false);
        return;
    }
    tbsEnergia->SetTabVisible(true);
    // The lists do not vary with the note, so they are opened on first need and then kept open.
    for (data::Query* q : {&Q_TipoLigacao, &Q_GrupoTensao})
        if (!q->Active()) q->Open();
    // The combos are refreshed after the lists are open, so that they can show the descriptions
    // for the codes the note already has.
    cmbTipoLigacao->RefreshList();
    cmbGrupoTensao->RefreshList();
    data::Query p(&Data_Base());
    p.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM VELDA_MAT.PARAMETRO_MATERIAIS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The defaults are those of the note's own company. A company without a parameter row leaves
    // the combos as they are.
    p.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    p.Open();
    if (p.IsEmpty() || !edicao) return;
    // Values already chosen stay.
    for (const char* c : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"}) {
        // A default goes in only where the note has nothing: with a parameter of 2, a note holding
        // Null or 0 gets 2 and a note holding 3 keeps 3. A parameter that is Null or 0 writes
        // nothing.
        const double parametro = Numero(p.FieldByName(QLatin1String(c)));
        if (Numero(Campo(c)) == 0 && parametro > 0) Campo(c)->SetAsFloat(parametro);
    }
}

// Locks the tab before the category's rules are applied. The edits are merely coloured here, and
// those inside PnlTransporte rely on their disabled parent panels to refuse input. Disabling
// b_transportadora has a further effect: DBEdit13Exit() takes it as the sign of a locked carrier
// and returns.
void TF_Nota_Entrada_Detalhe_Novo::TravaControlesTransporte() {
    // The element type is spelled out because the pointers are of different control classes, and a
    // bare braced list would give the compiler no common type to deduce.
    for (ui::Control* c : std::initializer_list<ui::Control*>{PnlTransporte, Panel4, Pn_ModalidadeTransporte, Label17,
                                                                Label20, Label16, Label18, lblCidadeOrigem,
                                                                lblCidadeDestino, lblQtdVolumes, lblEspVol, DBText19,
                                                                DBText18, DBText3, DBText20, b_modalidade,
                                                                b_transportadora, btnCidadeOrigem, btnCidadeDestino})
        c->SetEnabled(false);
    DBLookupComboBox2->SetColor(ui::clMenu);
    for (ui::Control* e : std::initializer_list<ui::Control*>{DBEdit17, DBEdit13, DBEdit14, DBEdit15, DBEdit19, DBEdit22,
                                                                DBEdit12, DBEdit18})
        e->SetColor(ui::clMenu);
}

// Reverses the lock, colours included. It enables the freight panel too, so a lock placed on that
// panel earlier in the same pass does not survive this call.
void TF_Nota_Entrada_Detalhe_Novo::DestravaControlesTransporte() {
    HabilitaControles(*PnlTransporte, true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{PnlTransporte, Panel4, Pn_ModalidadeFrete})
        c->SetEnabled(true);
    // These follow the state of Pn_ModalidadeFrete, so they must come after the loop above, which
    // has just enabled it.
    for (ui::Control* c : std::initializer_list<ui::Control*>{Pn_ModalidadeTransporte, Label17, Label20})
        c->SetEnabled(Pn_ModalidadeFrete->Enabled());
    for (ui::Control* c : std::initializer_list<ui::Control*>{Label16, Label18, lblCidadeOrigem, lblCidadeDestino,
                                                                lblQtdVolumes, lblEspVol, DBText19, DBText18, DBText3,
                                                                DBText20})
        c->SetEnabled(true);
    DBLookupComboBox2->SetColor(ui::clWindow);
    // The colour is read back from the combo, which therefore has to be set first.
    for (ui::Control* e : std::initializer_list<ui::Control*>{DBEdit17, DBEdit13, DBEdit14, DBEdit15, DBEdit19, DBEdit22,
                                                                DBEdit12, DBEdit18})
        e->SetColor(DBLookupComboBox2->Color());
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaTransporte() {
    // A hidden tab is not configured at all; whoever shows it must call this method afterwards.
    if (!TemNota() || !tbsTransporte->TabVisible()) return;
    const QString modelo = Modelo();
    // Category rules concern only the transport models. Any other model that still has the tab
    // gets it fully open for typing.
    if (!ModeloTransporte(modelo)) {
        DestravaControlesTransporte();
        return;
    }
    if (EmEdicaoNota()) {
        // Starts from everything locked; the branches below then release what the category or the
        // note's situation leaves to the user.
        TravaControlesTransporte();
        // Reopened so that a category changed in the header is read again. Outside edit and insert
        // the result already open, if there is one, is used as it stands.
        Q_ModalidadeTransporte.Close();
        Q_ModalidadeTransporte.Open();
    }
    const QString situacao = Campo("SITUACAO")->AsString();
    // The category imposes nothing, so the controls are released unless the note's situation is
    // exactly "F".
    if (!Q_ModalidadeTransporte.Active() || Q_ModalidadeTransporte.IsEmpty()) {
        if (situacao != QLatin1String("F")) DestravaControlesTransporte();
        return;
    }
    // The category's choices are copied only when the category or the model changed since the last
    // category rules, so that a user's own choice on an existing note survives the show.
    const bool mesmos = Numero(Campo("SEQUENCIAL_CATEGORIA_ENTRADA")) == v_sequencial_categoria_entrada_old &&
                        modelo == v_codigo_modelo_documento_old.trimmed();
    // The category's freight type takes precedence over the note's only after a change of category
    // or model. With 'C' in the category and 'F' in the note, a changed category turns the note to
    // 'C'; an unchanged one leaves 'F'.
    const QString tipoFrete = Q_ModalidadeTransporte.FieldByName(QStringLiteral("TIPO_FRETE"))->AsString().trimmed();
    if (!tipoFrete.isEmpty()) {
        Label17->SetEnabled(false);
        Pn_ModalidadeFrete->SetEnabled(false);
        DBLookupComboBox2->SetColor(ui::clMenu);
        // The combo is locked but still has to show a description, and for that its list must have
        // rows.
        if (!Q_ModalidadeFrete.Active()) Q_ModalidadeFrete.Open();
        // The same value is not written again, so that showing a note does not mark it as changed.
        if (!mesmos && Campo("TIPO_FRETE")->AsString() != tipoFrete) Campo("TIPO_FRETE")->SetAsString(tipoFrete);
    } else {
        Pn_ModalidadeFrete->SetEnabled(true);
        Label17->SetEnabled(true);
        DBLookupComboBox2->SetColor(ui::clWindow);
    }
    data::Field* idModalidade = Q_ModalidadeTransporte.FieldByName(QStringLiteral("ID_MODALIDADE_TRANSPORTE"));
    // Tested as trimmed text, so a Null id and a blank one both mean that the category sets no
    // modality.
    if (!idModalidade->AsString().trimmed().isEmpty()) {
        if (!mesmos) {
            // The category keeps the modality's id; the edit takes the modality's code.
            const QVariant codigo = BuscaValorCampo(QStringLiteral("VELDA_MAT.MODALIDADE_TRANSPORTE"),
                                                    QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE"),
                                                    QStringLiteral("ID_MODALIDADE_TRANSPORTE"), idModalidade->Value());
            // A Null id counts as a difference even when the code matches, because DBEdit17Exit()
            // is what fills the id, the description and the plate flag from the code.
            if (Campo("CODIGO_MODALIDADE_TRANSPORTE")->AsString() != codigo.toString() ||
                Campo("ID_MODALIDADE_TRANSPORTE")->IsNull()) {
                Campo("CODIGO_MODALIDADE_TRANSPORTE")->SetValue(codigo);
                DBEdit17Exit(*DBEdit17);
            }
        }
        // Only the first letter counts here: a situation beginning with C, F or R keeps the lock,
        // while any other, an empty one included, releases the tab.
        if (!Um(situacao.left(1), {"C", "F", "R"})) DestravaControlesTransporte();
    } else {
        Label20->SetEnabled(true);
        Pn_ModalidadeTransporte->SetEnabled(true);
        DBEdit17->SetColor(ui::clWindow);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::SugereTransportadora() {
    // Offers the note's supplier or client as the carrier when that same entity is registered as
    // one. Applies to model "57" alone, and only while its tab is visible.
    if (!TemNota() || Modelo() != QLatin1String("57") || !tbsTransporte->TabVisible()) return;
    // Same supplier and same client as last remembered: the carrier chosen meanwhile is not
    // questioned again. Null counts as 0 on the note's side.
    if (Numero(Campo("CODIGO_FORNECEDOR")) == v_codigo_fornecedor_old &&
        Numero(Campo("CODIGO_CLIENTE")) == v_codigo_cliente_old)
        return;
    // The client wins when both codes are filled; the supplier is used only when the client code
    // is blank.
    const bool cliente = !Campo("CODIGO_CLIENTE")->AsString().trimmed().isEmpty();
    const double participante = Numero(Campo(cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR"));
    const bool inserindo = Nota().State() == data::dsInsert;
    // With no participant there is nothing to suggest. A note being inserted loses its carrier and
    // name, while an existing note keeps them.
    if (participante <= 0) {
        if (inserindo && !Campo("SEQUENCIAL_TRANSPORTADORA")->AsString().isEmpty()) {
            Campo("SEQUENCIAL_TRANSPORTADORA")->Clear();
            Campo("RAZAO_SOCIAL")->Clear();
        }
        return;
    }
    // The carrier registered for the participant's entity.
    data::Query q(&Data_Base());
    // Client, supplier and carrier are linked through the entity they share, ID_ENTIDADE; their
    // own codes are unrelated numbers. Only the first row found is used.
    q.SQL().SetText(cliente ? QStringLiteral(
                                  "SELECT T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.ID_ENTIDADE\n"
                                  "  FROM VELDA_VEN.TRANSPORTADORA T\n"
                                  "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
                                  "  JOIN VELDA_FIN.CLIENTE P ON P.ID_ENTIDADE = T.ID_ENTIDADE\n"
                                  " WHERE P.CODIGO_CLIENTE = :PARTICIPANTE")
                            : QStringLiteral(
                                  "SELECT T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.ID_ENTIDADE\n"
                                  "  FROM VELDA_VEN.TRANSPORTADORA T\n"
                                  "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
                                  "  JOIN VELDA_MAT.FORNECEDOR P ON P.ID_ENTIDADE = T.ID_ENTIDADE\n"
                                  " WHERE P.CODIGO_FORNECEDOR = :PARTICIPANTE"));
    q.ParamByName(QStringLiteral("PARTICIPANTE"))->SetAsFloat(participante);
    q.Open();
    // The participant is not a carrier: the field is emptied and the exit handler is left to clear
    // the name that goes with it.
    if (q.IsEmpty()) {
        Campo("SEQUENCIAL_TRANSPORTADORA")->Clear();
        DBEdit13Exit(*DBEdit13);
        return;
    }
    const QVariant encontrada = q.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value();
    // Compared as numbers, with a Null carrier read as 0, so a carrier found for a note without
    // one counts as different.
    const bool outra = encontrada.toDouble() != Numero(Campo("SEQUENCIAL_TRANSPORTADORA"));
    // An existing note asks before its carrier is replaced: with 12 on the note and 30 found, "No"
    // keeps 12. If the note has none, 30 goes in without a question, and so it does during insert,
    // even over 12.
    if (Nota().State() == data::dsEdit && outra) {
        if (!Campo("SEQUENCIAL_TRANSPORTADORA")->IsNull()) {
            if (ui::MessageDlg(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"),
                               ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes)
                Campo("SEQUENCIAL_TRANSPORTADORA")->SetValue(encontrada);
        } else {
            Campo("SEQUENCIAL_TRANSPORTADORA")->SetValue(encontrada);
        }
    } else if (inserindo && outra) {
        Campo("SEQUENCIAL_TRANSPORTADORA")->SetValue(encontrada);
    }
    // Called whatever the answer was, so that name and plate are read again for the carrier the
    // note ended up with. Its Abort on an inactive carrier also ends this method and the handler
    // that called it.
    DBEdit13Exit(*DBEdit13);
}

// ---- Carrier, modality and cities -----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick(ui::Component&) {
    // Focus goes to the edit first, so that the user is back on the carrier code when the search
    // closes.
    Foca(DBEdit13);
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
        "  FROM VELDA_VEN.TRANSPORTADORA\n"
        " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch\n"
        " ORDER BY RAZAO_SOCIAL"));
    // The code is the second column of the SELECT above. Changing the column order means changing
    // this number too.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // A search closed without a choice leaves the variant null. The edit state is tested only
    // here, so the search can be consulted while the note is just being shown, and the choice is
    // then dropped.
    if (codigo.isNull() || !codigo.isValid() || !EmEdicaoNota()) return;
    Campo("SEQUENCIAL_TRANSPORTADORA")->SetValue(codigo);
    // Called by hand to bring in the name and plate of the chosen carrier, and to refuse one that
    // is inactive.
    DBEdit13Exit(*DBEdit13);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit(ui::Component&) {
    // The lookup button's state doubles as the lock flag: while the tab is locked the carrier's
    // data is neither checked nor copied again.
    if (!EmEdicaoNota() || !b_transportadora->Enabled()) return;
    data::Field* transportadora = Campo("SEQUENCIAL_TRANSPORTADORA");
    // Null, zero and negative codes all count as no carrier. Only the name is cleared; plate and
    // state remain as typed.
    if (Numero(transportadora) <= 0) {
        Campo("RAZAO_SOCIAL")->Clear();
        return;
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT RAZAO_SOCIAL, PLACA_VEICULO, UF_PLACA, ID_ENTIDADE FROM VELDA_VEN.TRANSPORTADORA\n"
        " WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetValue(transportadora->Value());
    q.Open();
    // An unknown code stays in the field for correction, with the focus back on it, and Abort
    // stops whoever called the handler as well.
    if (q.IsEmpty()) {
        Aviso(QStringLiteral("Tranportadora não encontrada ou não cadastrada!"));
        Foca(DBEdit13);
        rtl::Abort();
    }
    // The registered plate and state replace those on the note each time, so a Null in the
    // register empties the field.
    Campo("PLACA_VEICULO")->SetValue(q.FieldByName(QStringLiteral("PLACA_VEICULO"))->Value());
    Campo("UF_PLACA")->SetValue(q.FieldByName(QStringLiteral("UF_PLACA"))->Value());
    Campo("RAZAO_SOCIAL")->SetValue(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    // Tested after the copy, so the name of the refused carrier is already on the note when the
    // message appears.
    if (EntidadeAtiva(Numero(q.FieldByName(QStringLiteral("ID_ENTIDADE")))) == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                      "Cadastro de Entidades! "),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick(ui::Component&) {
    Foca(DBEdit17);
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT CODIGO_MODALIDADE_TRANSPORTE \"Código\", DESCRICAO \"Descrição\"\n"
        "  FROM VELDA_MAT.MODALIDADE_TRANSPORTE\n"
        " WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY DESCRICAO"));
    // Here the code is the first column, unlike in the carrier search.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid() || !EmEdicaoNota()) return;
    Campo("CODIGO_MODALIDADE_TRANSPORTE")->SetValue(codigo);
    DBEdit17Exit(*DBEdit17);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(ui::Component&) {
    // Resolves the typed code into the id, the description and the plate flag stored on the note.
    // ConfiguraAbaTransporte() calls it too, after translating the category's modality.
    if (!EmEdicaoNota()) return;
    const QString codigo = Campo("CODIGO_MODALIDADE_TRANSPORTE")->AsString().trimmed();
    // With no code, everything derived from it is reset as well, so that no id of a former
    // modality stays behind an empty edit.
    if (codigo.isEmpty()) {
        Campo("ID_MODALIDADE_TRANSPORTE")->Clear();
        Campo("DESCRICAO_MODALIDADE_TRANSP")->SetAsString(QString());
        Campo("UTILIZA_PLACA")->SetAsInteger(0);
        return;
    }
    data::Query q(&Data_Base());
    // NVL makes a modality without a plate setting read as 0, that is, as not using the plate.
    q.SQL().SetText(QStringLiteral(
        "SELECT ID_MODALIDADE_TRANSPORTE, DESCRICAO, NVL(UTILIZA_PLACA, 0) UTILIZA_PLACA\n"
        "  FROM VELDA_MAT.MODALIDADE_TRANSPORTE WHERE CODIGO_MODALIDADE_TRANSPORTE = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        Aviso(QStringLiteral("Modalidade de Transporte não encontrada!"));
        Foca(DBEdit17);
        rtl::Abort();
    }
    Campo("ID_MODALIDADE_TRANSPORTE")->SetValue(q.FieldByName(QStringLiteral("ID_MODALIDADE_TRANSPORTE"))->Value());
    Campo("DESCRICAO_MODALIDADE_TRANSP")->SetValue(q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    Campo("UTILIZA_PLACA")->SetValue(q.FieldByName(QStringLiteral("UTILIZA_PLACA"))->Value());
    // The plate fields are asked for only when the flag is exactly 1.
    ExibeCamposPlaca(q.FieldByName(QStringLiteral("UTILIZA_PLACA"))->AsInteger() == 1);
}

namespace {
// The city lookup: the new dialog, word search on the name.
void PesquisaCidade(TF_Nota_Entrada_Detalhe_Novo& t, ui::DBEdit* edit, const char* campo,
                    void (TF_Nota_Entrada_Detalhe_Novo::*saida)(ui::Component&)) {
    // Shared by the origin and destination buttons: campo says which field takes the city's id,
    // and saida is the exit handler that then writes its name.
    Foca(edit);
    if (!F_PesquisaGlobal5) return;
    QVariant codigo;
    // ORDER BY 2 sorts by the city's name, the second column; adding a column before it would
    // change the order of the list.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\"\n"
                                           "  FROM VELDA_FIN.CIDADE\n"
                                           " ORDER BY 2"),
                            1, codigo, QString(), pgWordSearch, 1, 2);
    if (codigo.isNull() || !codigo.isValid() || !EmEdicaoNota()) return;
    // The id is stored before the exit handler runs, because that handler reads it back from the
    // note to find the name.
    Campo(campo)->SetValue(codigo);
    (t.*saida)(*edit);
}

// Copies the name of the city into the note's description field. An id that finds no city blanks
// the description without a warning, unlike the carrier and modality handlers, which stop the
// user.
void DescricaoCidade(const char* campo, const char* descricao) {
    if (!EmEdicaoNota()) return;
    const QVariant nome = BuscaValorCampo(QStringLiteral("VELDA_FIN.CIDADE"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("ID_CIDADE"), Campo(campo)->Value());
    Campo(descricao)->SetValue(nome.isValid() ? nome : QVariant());
}
}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick(ui::Component&) {
    // The exit handler passed along must belong to the same field, otherwise the name of the other
    // city would be refreshed.
    PesquisaCidade(*this, DBEdit19, "ORIGEM_FRETE", &TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit);
}

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick(ui::Component&) {
    PesquisaCidade(*this, DBEdit22, "DESTINO_FRETE", &TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit(ui::Component&) {
    DescricaoCidade("ORIGEM_FRETE", "CID_ORIG_DESC");
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit(ui::Component&) {
    DescricaoCidade("DESTINO_FRETE", "CID_DEST_DESC");
}
