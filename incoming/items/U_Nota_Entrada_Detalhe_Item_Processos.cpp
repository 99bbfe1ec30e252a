/*
 * Edits the amounts that administrative or judicial processes keep from being withheld on one
 * incoming item, for one TIPO. The item, the type and the company are fixed at construction;
 * FormShow binds them to the query and the insert handler stamps the first two on new rows. A row
 * is added with the button, filled from a global search for a process suspension, and given its
 * value in the grid. Post and delete first change the query's cache, and the handlers that follow
 * write the change to the database and commit it. The dataset's state drives the flow: the picker,
 * the add button and the exit button all look at it before they act.
 */
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Mask.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

// Builds the window in code and opens nothing: the query stays closed until FormShow. The three
// values kept here must be right from the start, since they both filter the list and identify the
// rows it inserts.
TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(ui::Component* AOwner,
                                                                               double pSequencialItemEntrada,
                                                                               const QString& pTipo,
                                                                               double pCodigoEmpresa)
    : TF_Single_Form5(AOwner, QStringLiteral("F_Nota_Entrada_Detalhe_Item_Processos")),
      qryItemProcesso(&Data_Base(), "qryItemProcesso"),
      dsrItemProcesso(&qryItemProcesso, QStringLiteral("dsrItemProcesso")),
      FSequencialItemEntrada(pSequencialItemEntrada),
      FTipo(pTipo),
      FCodigoEmpresa(pCodigoEmpresa) {
    SetCaption(QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
    SetClientWidth(900);
    SetClientHeight(300);
    // The processes of the company's group: the head office of which it is a branch, and the company
    // itself unless it is a branch of another one.
    qryItemProcesso.SQL().SetText(QStringLiteral(
        "SELECT IP.ID_ITEM_ENTRADA_PROCESSO, IP.SEQUENCIAL_ITEM_ENTRADA, IP.TIPO, "
        "IP.ID_REINF_PROCESSO_SUSPENSAO, IP.VALOR,\n"
        "       P.NUMERO_PROCESSO, P.CODIGO_TIPO_PROCESSO, TP.DESCRICAO DESCRICAO_TIPO_PROCESSO, "
        "S.CODIGO_SUSPENSAO,\n"
        "       S.CODIGO_INDICATIVO_SUSPENSAO, S.DATA_DECISAO, ISU.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA_PROCESSO IP\n"
        "  JOIN VELDA_FIS.REINF_PROCESSO_SUSPENSAO S ON S.ID_REINF_PROCESSO_SUSPENSAO = "
        "IP.ID_REINF_PROCESSO_SUSPENSAO\n"
        "  JOIN VELDA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO\n"
        "  LEFT JOIN VELDA_FIS.V_REINF_TIPO_PROCESSO TP ON TP.CODIGO = P.CODIGO_TIPO_PROCESSO\n"
        "  LEFT JOIN VELDA_FIS.V_REINF_INDICATIVO_SUSPENSAO ISU ON ISU.CODIGO = "
        "S.CODIGO_INDICATIVO_SUSPENSAO\n"
        " WHERE IP.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada\n"
        "   AND IP.TIPO = :tipo\n"
        "   AND P.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
        "                             WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa AND NVL(F.COLIGADA, 0) "
        "= 0\n"
        "                            UNION\n"
        "                            SELECT E.CODIGO_EMPRESA FROM VELDA_FIS.EMPRESA E\n"
        "                             WHERE E.CODIGO_EMPRESA = :codigo_empresa\n"
        "                               AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.FILIAL F2\n"
        "                                                WHERE F2.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA\n"
        "                                                  AND F2.CODIGO_EMPRESA <> E.CODIGO_EMPRESA\n"
        "                                                  AND NVL(F2.COLIGADA, 0) = 0))\n"
        " ORDER BY IP.ID_ITEM_ENTRADA_PROCESSO"));
    // The query joins several tables, so its rows are edited in a cache and saved through the
    // three statements below. Until ApplyUpdates runs, a Post has changed nothing in the database.
    qryItemProcesso.SetCachedUpdates(true);
    // The three statements write the columns of ITEM_ENTRADA_PROCESSO alone. The process number,
    // the descriptions and the decision date come from joined tables and are in the rows for
    // display, so a new column of the item table has to be added to the SELECT, here and in the
    // update.
    updItemProcesso.InsertSQL().SetText(
        QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, "
                       "SEQUENCIAL_ITEM_ENTRADA, TIPO,\n"
                       "       ID_REINF_PROCESSO_SUSPENSAO, VALOR)\n"
                       "VALUES (:ID_ITEM_ENTRADA_PROCESSO, :SEQUENCIAL_ITEM_ENTRADA, :TIPO, "
                       ":ID_REINF_PROCESSO_SUSPENSAO, :VALOR)"));
    // The OLD_ parameter carries the key as it was read, so the row is found by its stored
    // identity even though the statement also assigns the key.
    updItemProcesso.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.ITEM_ENTRADA_PROCESSO SET ID_ITEM_ENTRADA_PROCESSO = :ID_ITEM_ENTRADA_PROCESSO,\n"
        "       SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, TIPO = :TIPO,\n"
        "       ID_REINF_PROCESSO_SUSPENSAO = :ID_REINF_PROCESSO_SUSPENSAO, VALOR = :VALOR\n"
        " WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO"));
    updItemProcesso.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.ITEM_ENTRADA_PROCESSO WHERE ID_ITEM_ENTRADA_PROCESSO = "
                       ":OLD_ID_ITEM_ENTRADA_PROCESSO"));
    qryItemProcesso.SetUpdateObject(&updItemProcesso);
    qryItemProcesso.AfterOpen = [this](data::Dataset& d) { qryItemProcessoAfterOpen(d); };
    qryItemProcesso.AfterInsert = [this](data::Dataset& d) { qryItemProcessoAfterInsert(d); };
    qryItemProcesso.BeforePost = [this](data::Dataset& d) { qryItemProcessoBeforePost(d); };
    qryItemProcesso.AfterPost = [this](data::Dataset& d) { qryItemProcessoAfterPost(d); };
    // Deletes share the post handler because both need the same two steps, apply and commit.
    qryItemProcesso.AfterDelete = [this](data::Dataset& d) { qryItemProcessoAfterPost(d); };

    auto* lateral = new ui::Panel(this, QStringLiteral("pnlBotoes"), this);
    lateral->SetAlign(ui::alRight);
    lateral->SetWidth(96);
    lateral->SetCaption(QString());
    b_add_obj_custo_empenho = new ui::Button(this, QStringLiteral("b_add_obj_custo_empenho"), lateral);
    b_add_obj_custo_empenho->SetCaption(QStringLiteral("Adiciona"));
    b_add_obj_custo_empenho->SetHint(QStringLiteral("Adiciona um novo registro"));
    b_add_obj_custo_empenho->SetBounds(8, 8, 80, 25);
    b_exc_obj_custo_empenho = new ui::Button(this, QStringLiteral("b_exc_obj_custo_empenho"), lateral);
    b_exc_obj_custo_empenho->SetCaption(QStringLiteral("Exclui   "));
    b_exc_obj_custo_empenho->SetHint(QStringLiteral("Exclui o registro corrente"));
    b_exc_obj_custo_empenho->SetBounds(8, 38, 80, 25);
    b_add_obj_custo_empenho->OnClick = [this](ui::Component& s) { b_add_obj_custo_empenhoClick(s); };
    b_exc_obj_custo_empenho->OnClick = [this](ui::Component& s) { b_exc_obj_custo_empenhoClick(s); };

    grdProcessosItemEntrada = new ui::cxGrid(this, QStringLiteral("grdProcessosItemEntrada"), this);
    grdProcessosItemEntrada->SetAlign(ui::alClient);
    // The view is created apart from the grid and shows up once the level below is given it.
    grdProcessosItemEntradaDBTableView1 =
        new ui::GridTableView(this, QStringLiteral("grdProcessosItemEntradaDBTableView1"));
    grdProcessosItemEntrada->Levels()
        ->Add(QStringLiteral("grdProcessosItemEntradaLevel1"))
        ->SetGridView(grdProcessosItemEntradaDBTableView1);
    ui::GridTableView* v = grdProcessosItemEntradaDBTableView1;
    // The order matters: the code after the loop takes the process column by position 0 and the
    // value column by position 5. Inserting or moving an entry means changing those indexes too.
    const std::tuple<const char*, const char*, int> colunas[] = {
        {"NUMERO_PROCESSO", "Processo", 205},
        {"DESCRICAO_TIPO_PROCESSO", "Tipo", 100},
        {"CODIGO_SUSPENSAO", "Código Indicativo", 120},
        {"DESCRICAO_INDICATIVO_SUSPENSAO", "Indicativo de Suspensão", 170},
        {"DATA_DECISAO", "Data Decisão", 95},
        {"VALOR", "Valor Retido", 100},
    };
    // Component names count from 1 while Columns() counts from 0, so Column1 is Columns(0) and the
    // value column, Columns(5), is Column6.
    int n = 1;
    for (const auto& [campo, titulo, largura] : colunas) {
        ui::GridColumn* c =
            v->CreateColumn(QStringLiteral("grdProcessosItemEntradaDBTableView1Column%1").arg(n++));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        // The titles hold accented letters and need UTF-8, while the field names are plain ASCII.
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        // Columns start locked because their content follows from the chosen process; the value
        // column is unlocked again after the loop.
        c->Options.Editing = false;
    }
    ui::GridColumn* processo = v->Columns(0);
    processo->Properties.Kind = ui::GridColumnKind::ButtonEdit;
    // The handler ignores its component argument, so the form itself is passed just to satisfy the
    // signature.
    processo->Properties.OnButtonClick = [this](ui::GridColumnCore*) {
        grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(*this);
    };
    ui::GridColumn* valor = v->Columns(5);
    valor->Options.Editing = true;
    valor->Properties.DisplayFormat = QStringLiteral("R$ ,0.00");
    v->OptionsView.Footer = true;
    v->OptionsView.GroupByBox = false;
    // Rows cannot be started from the grid, which leaves the add button as the way in and so ties
    // each new row to a pass through the picker.
    v->OptionsData.Inserting = false;
    // The footer adds up the same VALOR column that valorTotalDosProcessos sums for callers.
    v->DataController.Summary.AddFooterItem(valor, ui::skSum, QStringLiteral("R$ ,0.00"));
    v->DataController.SetDataSource(&dsrItemProcesso);

    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
}

// Walks the open dataset from first to last row, so values of 100.00 and 50.50 give 150.50. An
// empty list gives 0, and so does a query that is not open, for instance before the window was
// shown. The walk moves the current row and does not restore it: afterwards the dataset stands at
// its end.
double TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos() {
    double total = 0;
    if (!qryItemProcesso.Active()) return total;
    for (qryItemProcesso.First(); !qryItemProcesso.Eof(); qryItemProcesso.Next())
        total += qryItemProcesso.FieldByName(QStringLiteral("VALOR"))->AsFloat();
    return total;
}

void TF_Nota_Entrada_Detalhe_Item_Processos::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // Closing first makes a second showing run the query again with the parameters set below,
    // instead of keeping the old rows.
    qryItemProcesso.Close();
    qryItemProcesso.ParamByName(QStringLiteral("sequencial_item_entrada"))
        ->SetAsFloat(FSequencialItemEntrada);
    // The SQL names this parameter twice, in the branch lookup and in the company's own lookup;
    // one assignment by name is meant for both.
    qryItemProcesso.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(FCodigoEmpresa);
    qryItemProcesso.ParamByName(QStringLiteral("tipo"))->SetAsString(FTipo);
    // Opening fires qryItemProcessoAfterOpen, which sets up the fields of the result.
    qryItemProcesso.Open();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterOpen(data::Dataset& d) {
    // The mask splits 20 digits into groups of 7, 2, 4, 1, 2 and 4: 00012345620208130024 is shown
    // as 0001234.56.2020.8.13.0024.
    d.FieldByName(QStringLiteral("NUMERO_PROCESSO"))
        ->SetEditMask(QStringLiteral("9999999\\.99\\.9999\\.9\\.99\\.9999;0;_"));
    // The points of the mask are shown, not stored.
    d.FieldByName(QStringLiteral("NUMERO_PROCESSO"))->OnGetText = [](data::Field& f, QString& texto, bool exibicao) {
        // A row with no process yet is skipped, so that it does not show the points of an empty
        // mask.
        if (exibicao && !f.IsNull()) texto = rtl::FormatMaskText(f.EditMask(), f.AsString());
    };
    // These columns come from the joined tables, yet the picker copies the chosen process into
    // them so the grid shows it without a reload. They must be writable for that. The list has to
    // match the one the picker uses.
    for (const char* campo :
         {"NUMERO_PROCESSO", "CODIGO_TIPO_PROCESSO", "DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO",
          "CODIGO_INDICATIVO_SUSPENSAO", "DATA_DECISAO", "DESCRICAO_INDICATIVO_SUSPENSAO"})
        d.FieldByName(QLatin1String(campo))->SetReadOnly(false);
}

// Adding is insert plus picker in one step. If the picker is closed without a choice, it cancels
// the new row again.
void TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick(ui::Component&) {
    // A row still being edited is saved first. If its value is refused, BeforePost aborts, and
    // neither the new row nor the search is reached.
    if (qryItemProcesso.State() == data::dsEdit || qryItemProcesso.State() == data::dsInsert)
        qryItemProcesso.Post();
    qryItemProcesso.Append();
    grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(*this);
}

// Gives the row its key as soon as it is inserted, before the picker runs. The item and the type
// repeat the query's filter; without them the saved row would not come back the next time the list
// is opened.
void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_PROCESSO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_ITEM_ENTRADA_PROCESSO")));
    d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(FSequencialItemEntrada);
    d.FieldByName(QStringLiteral("TIPO"))->SetAsString(FTipo);
}

// Serves both the add button, where the row is already in insert state, and the button of the
// process column, where it may be an existing row.
void TF_Nota_Entrada_Detalhe_Item_Processos::grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(
    ui::Component&) {
    QVariant chave;
    F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT S.ID_REINF_PROCESSO_SUSPENSAO \"ID\", P.NUMERO_PROCESSO \"Numero Processo\",\n"
            "       ISU.DESCRICAO \"Indicativo Suspensão\",\n"
            "       DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') \"Tipo Processo\",\n"
            "       P.INICIO_VALIDADE \"Inicio Validade\", P.FIM_VALIDADE \"Fim Validade\"\n"
            "  FROM VELDA_FIS.REINF_PROCESSO_SUSPENSAO S\n"
            "  JOIN VELDA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO\n"
            "  LEFT JOIN VELDA_FIS.V_REINF_INDICATIVO_SUSPENSAO ISU ON ISU.CODIGO = "
            "S.CODIGO_INDICATIVO_SUSPENSAO"),
        1, chave, QString(), pgWordSearch, 1, 2);
    // No choice was made. A pending row is cancelled, which removes a row just added and also
    // drops unsaved changes to an existing one, such as a value just typed. In browse state there
    // is nothing to undo.
    if (chave.isNull() || !chave.isValid()) {
        if (qryItemProcesso.State() == data::dsEdit || qryItemProcesso.State() == data::dsInsert)
            qryItemProcesso.Cancel();
        return;
    }
    // The search hands back just the suspension's key, so its data is read again here, with the
    // column names the main query uses.
    data::Query s(&Data_Base());
    s.SQL().SetText(QStringLiteral(
        "SELECT P.NUMERO_PROCESSO, P.CODIGO_TIPO_PROCESSO,\n"
        "       DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') DESCRICAO_TIPO_PROCESSO,\n"
        "       S.CODIGO_SUSPENSAO, S.CODIGO_INDICATIVO_SUSPENSAO, S.DATA_DECISAO,\n"
        "       ISU.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO\n"
        "  FROM VELDA_FIS.REINF_PROCESSO_SUSPENSAO S\n"
        "  JOIN VELDA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO\n"
        "  LEFT JOIN VELDA_FIS.V_REINF_INDICATIVO_SUSPENSAO ISU ON ISU.CODIGO = "
        "S.CODIGO_INDICATIVO_SUSPENSAO\n"
        " WHERE S.ID_REINF_PROCESSO_SUSPENSAO = :id"));
    s.ParamByName(QStringLiteral("id"))->SetValue(chave);
    s.Open();
    // An existing row must enter edit state before its fields are set. A row just added is in
    // insert state already and stays there.
    if (qryItemProcesso.State() == data::dsBrowse) qryItemProcesso.Edit();
    // This key is what gets saved; the fields copied below serve the display and, through
    // NUMERO_PROCESSO, the check in BeforePost.
    qryItemProcesso.FieldByName(QStringLiteral("ID_REINF_PROCESSO_SUSPENSAO"))->SetValue(chave);
    for (const char* campo :
         {"NUMERO_PROCESSO", "CODIGO_TIPO_PROCESSO", "DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO",
          "CODIGO_INDICATIVO_SUSPENSAO", "DATA_DECISAO", "DESCRICAO_INDICATIVO_SUSPENSAO"})
        qryItemProcesso.FieldByName(QLatin1String(campo))
            ->SetValue(s.FieldByName(QLatin1String(campo))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick(ui::Component&) {
    if (!qryItemProcesso.Active() || qryItemProcesso.IsEmpty()) return;
    // AfterDelete applies and commits at once, so leaving the window afterwards does not bring the
    // row back.
    qryItemProcesso.Delete();
    if (grdProcessosItemEntrada->CanFocus()) grdProcessosItemEntrada->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoBeforePost(data::Dataset& d) {
    // The check applies once a process has been chosen. The negated comparison refuses zero as
    // well as negative values: a process with 0 or -5 stops here, while 0.01 passes.
    if (!(d.FieldByName(QStringLiteral("VALOR"))->AsFloat() > 0) &&
        !d.FieldByName(QStringLiteral("NUMERO_PROCESSO"))->AsString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("O valor retido não foi informado"), ui::mtError, {ui::mbOK});
        // Aborting ends the Post silently after the message, keeps the row in edit for correction,
        // and also stops whatever called Post.
        rtl::Abort();
    }
}

// Runs after each post and delete, so every row is saved on its own and there is no separate save
// step. The order counts: the cached change must reach the database before the commit can make it
// permanent.
void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterPost(data::Dataset&) {
    qryItemProcesso.ApplyUpdates();
    Data_Base().CommitAtOnce({&qryItemProcesso});
}

void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClick(ui::Component&) {
    // A row with pending changes is posted, and thereby committed, before leaving. If BeforePost
    // refuses it, the abort skips Close and the window stays open with the row still in edit. A
    // row in edit without changes is not posted.
    if ((qryItemProcesso.State() == data::dsEdit || qryItemProcesso.State() == data::dsInsert) &&
        qryItemProcesso.Modified())
        qryItemProcesso.Post();
    Close();
}
