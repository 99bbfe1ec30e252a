#include "core/C_EntryGrid5.h"

#include "core/U_DataModule_Library.h"
#include "core/U_FiltroGlobal2.h"
#include "core/U_OrdenaTitulo.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"

void CopiaCriterios(data::Dataset& origem, data::Dataset& destino) {
    destino.Close();
    destino.Open();
    if (!origem.Active()) return;
    for (origem.First(); !origem.Eof(); origem.Next()) {
        destino.Append();
        for (int i = 0; i < origem.FieldCount() && i < destino.FieldCount(); ++i)
            destino.Fields(i)->SetValue(origem.Fields(i)->Value());
        destino.Post();
    }
}

TF_EntryGrid5::TF_EntryGrid5(ui::Component* owner, const QString& name) : TF_Global_Form5(owner, name) {
    SetKeyPreview(true);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        return CriaBotaoBarra(this, ToolBar1, nome, caption, hint, ui::blGlyphTop);
    };
    B_Novo = botao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = botao(QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = botao(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    B_Localiza = botao(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal =
        botao(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"), QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = botao(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = botao(QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    B_Sair = botao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolBar1->Arrange();

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    auto item = [this](const QString& nome, const QString& caption, const QString& atalho, ui::SpeedButton* b) {
        return PopupMenu1->AddItem(nome, caption, atalho, [b](ui::Component&) { b->Click(); });
    };
    Novo1 = item(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"), B_Novo);
    Altera1 = item(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QStringLiteral("Alt+Enter"), B_Altera);
    Exclui1 = item(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"), B_Exclui);
    Filtro1 = item(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QStringLiteral("Ctrl+F"), B_Filtro);
    Imprime1 = item(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"), B_Print);
    Sair1 = item(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Alt+F4"), B_Sair);

    siLang_F_EntryGrid5 = new TsiLang(this, QStringLiteral("siLang_F_EntryGrid5"));
    siLang_F_EntryGrid5->SetString(QStringLiteral("IDS_0"), QStringLiteral("Listagem "));

    mainTable_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("MainTable"));
    MainTable = mainTable_.get();
    updMainTable_ = std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_MainTable"));
    UPD_MainTable = updMainTable_.get();
    MainTable->SetCachedUpdates(true);
    MainTable->SetUpdateObject(UPD_MainTable);
    dsMainTable_ = std::make_unique<data::DataSource>(MainTable, QStringLiteral("DS_MainTable"));
    DS_MainTable = dsMainTable_.get();
    MainTable->AfterOpen = [this](data::Dataset& d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](data::Dataset& d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](data::Dataset& d) { MainTableAfterDelete(d); };

    criterio_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2 = criterio_.get();
    Q_Criterio_Filtro2->SQL().Add(QStringLiteral(
        "select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, rpad(' ',40) valor1, "
        "rpad(' ',40) valor2 from dual"));
    Q_Criterio_Filtro2->SQL().Add(QStringLiteral("where 1 = 0"));
    updCriterio_ = std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_Criterio"));
    Upd_Criterio = updCriterio_.get();
    // Criteria rows live in memory only: the statements do nothing.
    Upd_Criterio->InsertSQL().Add(QStringLiteral("/* insert */"));
    Upd_Criterio->ModifySQL().Add(QStringLiteral("/* update */"));
    Upd_Criterio->DeleteSQL().Add(QStringLiteral("/* delete */"));
    Q_Criterio_Filtro2->SetCachedUpdates(true);
    Q_Criterio_Filtro2->SetUpdateObject(Upd_Criterio);

    B_Altera->OnClick = [this](ui::Component& s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](ui::Component& s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](ui::Component& s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    OnCreate = [this](ui::Component& s) { FormCreate(s); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](ui::Component& s) { FormDestroy(s); };
    OnKeyPress = [this](ui::Control& s, QChar& key) { FormKeyPress(s, key); };
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // The grids and controls go with the form; the dataset events must not reach it meanwhile.
    MainTable->AfterOpen = nullptr;
    MainTable->AfterPost = nullptr;
    MainTable->AfterDelete = nullptr;
}

void TF_EntryGrid5::FormCreate(ui::Component&) {
    FormListaCriado = true;
}

void TF_EntryGrid5::FormShow(ui::Component&) {
    Q_Criterio_Filtro2->Open();
    ui::Application::Instance().ProcessMessages();
    LeDireitosForm(*this);
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::Component&, ui::TCloseAction&) {
    // The criteria are forgotten with the screen.
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormDestroy(ui::Component&) {
    MainTable->Close();
}

void TF_EntryGrid5::FormKeyPress(ui::Control&, QChar& key) {
    EnterAsTab(key, ui::EnterInMemo::Next);
}

void TF_EntryGrid5::B_AlteraClick(ui::Component&) {}

void TF_EntryGrid5::B_ExcluiClick(ui::Component&) {}

void TF_EntryGrid5::B_LocalizaClick(ui::Component&) {
    SetActiveControl(nullptr);
}

void TF_EntryGrid5::B_PrintClick(ui::Component&) {
    ImprimeListagemDaGrade(GeracaoListagem::Quinta, Grid, cxGridTV, cxGridBandTV,
                           siLang_F_EntryGrid5->GetTextOrDefault(QStringLiteral("IDS_0"), QStringLiteral("Listagem ")) +
                               Caption());
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->SetEnabled(!NO_Insert);
    const bool temLinha = MainTable->Active() && !MainTable->IsEmpty();
    if (temLinha) {
        if (B_Altera->Visible()) B_Altera->SetEnabled(true);
        if (B_Print->Visible()) B_Print->SetEnabled(true);
        if (B_Exclui->Visible()) B_Exclui->SetEnabled(!NO_Delete);
        else if (NO_Delete) B_Exclui->SetEnabled(false);
    } else {
        if (B_Altera->Visible()) B_Altera->SetEnabled(false);
        if (B_Exclui->Visible()) B_Exclui->SetEnabled(false);
        if (B_Print->Visible()) B_Print->SetEnabled(false);
    }
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::MainTableAfterOpen(data::Dataset&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(data::Dataset&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(data::Dataset&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGridColumn* column) {
    CliqueTituloPorLinhas(column, false);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::GridTableView* pGrid, ui::GridColumn* column) {
    if (!pGrid || !column) return;
    auto* view = Find<ui::GridTableView>(pGrid->Name());
    if (!view || !view->DataController.DataSource()) return;
    auto* query = dynamic_cast<data::Query*>(view->DataController.DataSource()->DataSet());
    if (!query) return;
    const QString direcao = column->SortOrder() == ui::soAscending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    ReabreOrdenado(*query, SqlOrdenadoPorLinhas(query->SQL().Lines(), CampoEntreAspas(column->FieldName), direcao, false));
}

void TF_EntryGrid5::B_FiltroClick(ui::Component&) {
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    auto libera = [this] {
        F_FiltroGlobal2->Free();
        F_FiltroGlobal2 = nullptr;
    };
    try {
        CopiaCriterios(*Q_Criterio_Filtro2, *F_FiltroGlobal2->Q_Criterio);
        F_FiltroGlobal2->Filtro(MainTable);
        if (F_FiltroGlobal2->OK) CopiaCriterios(*F_FiltroGlobal2->Q_Criterio, *Q_Criterio_Filtro2);
    } catch (...) {
        libera();
        throw;
    }
    libera();
}
