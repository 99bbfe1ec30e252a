/*
 * Builds the manual certificate screen in code and drives its printing. The grid reads
 * Q_Certificado_Avulsa through DS_Certificado_Avulsa, and AtualizaProdutos reruns that query when
 * the screen is built and again before each print. Imprime reads a layout name from the
 * configuration, checks it against the list held by TF_CertificadoInspecao, and lets
 * ExecutaExportacao fill the job between opening and closing RDprint1. ExecutaExportacao must be
 * assigned after construction; until then Imprime only shows a warning.
 */
#include "platform/host/forms/U_CertificadoInspecaoAvulsa.h"

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

#include <tuple>

// db is kept as a plain pointer and must outlive the form, because Imprime builds a new query on
// it at each print.
TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(ui::Component* owner, data::Database* db)
    : ui::Form(owner, QStringLiteral("F_CertificadoInspecaoAvulsa")), db_(db) {
    SetCaption(QStringLiteral("Certificado Inspeção Avulsa"));
    SetClientWidth(640);
    SetClientHeight(500);

    Q_Certificado_Avulsa = std::make_unique<data::Query>(db, QStringLiteral("Q_Certificado_Avulsa"));
    // The description falls back from the composition's text to the product's certificate text,
    // then to its invoicing text. The left join keeps products that have no composition, while a
    // product with two composition rows is listed twice.
    Q_Certificado_Avulsa->SQL().SetText(QStringLiteral(
        "SELECT NVL(COMP.DESCRICAO, NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO)) DESCRICAO,\n"
        "       T.PESO, T.VOLUME, T.NATUREZA\n"
        "  FROM VELDA_VEN.TEMP_CERTIFICADO_AVULSA T\n"
        "  JOIN VELDA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN VELDA_VEN.COMPOSICAO_CERTIFICADO COMP ON COMP.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
        " ORDER BY T.ID_TEMP_CERTIFICADO_AVULSA"));
    Q_Empresa = std::make_unique<data::Query>(db, QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL NOME_EMPRESA, CIDADE || ' - ' || UF DESCRICAO_CIDADE\n"
        "  FROM VELDA_FIS.EMPRESA\n"
        " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        " ORDER BY RAZAO_SOCIAL"));
    DS_Certificado_Avulsa =
        std::make_unique<data::DataSource>(Q_Certificado_Avulsa.get(), QStringLiteral("DS_Certificado_Avulsa"));

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(8, 8, 624, 120);
    DBGrid1->SetReadOnly(true);
    // The products' titles in the clerk's words, not the columns' names.
    for (const auto& [campo, titulo, largura] : {std::tuple{"DESCRICAO", "Descrição", 300}, std::tuple{"PESO", "Peso", 90},
                                                 std::tuple{"VOLUME", "Volume", 80}, std::tuple{"NATUREZA", "Natureza", 110}}) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        // The titles carry accents, so they are decoded as UTF-8; the field names are plain ASCII,
        // for which Latin-1 is enough.
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    rgTipoDocumento = new ui::RadioGroup(this, QStringLiteral("rgTipoDocumento"), this);
    rgTipoDocumento->SetCaption(QStringLiteral("Tipo Documento"));
    rgTipoDocumento->SetBounds(8, 134, 624, 42);
    rgTipoDocumento->SetColumns(2);
    // The order matters: Imprime treats index 0 as the guide and any other index as the
    // certificate.
    rgTipoDocumento->SetItems({QStringLiteral("Guia de Trânsito"), QStringLiteral("Certificado Sanitário")});
    rgTipoDocumento->SetItemIndex(1);

    // Takes the pointers by reference so that it fills the members themselves. The edit sits 16
    // below the label's top: y 184 puts it at 200.
    auto campo = [this](ui::Label*& l, ui::Edit*& e, const QString& n, const QString& texto, int x, int y, int w) {
        l = new ui::Label(this, QStringLiteral("Label") + n, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        e = new ui::Edit(this, QStringLiteral("Edit") + n, this);
        e->SetBounds(x, y + 16, w, 21);
    };
    campo(Label8, Edit8, "8", QStringLiteral("Nota Fiscal Nº"), 8, 184, 150);
    campo(Label9, Edit9, "9", QStringLiteral("Série"), 166, 184, 50);
    campo(Label10, Edit10, "10", QStringLiteral("Graus"), 224, 184, 50);
    // Has no label, so it is placed by hand at 200, level with the edits of the row that starts at
    // 184.
    Edit11 = new ui::Edit(this, QStringLiteral("Edit11"), this);
    Edit11->SetBounds(278, 200, 80, 21);
    campo(Label7, Edit7, "7", QStringLiteral("Quantidade de via(s):"), 366, 184, 130);
    campo(Label5, Edit5, "5", QStringLiteral("Hora de Lacração do veículo:"), 8, 228, 200);
    campo(Label6, Edit6, "6", QStringLiteral("Nº dop Lacre:"), 216, 228, 140);
    campo(Label12, Edit12, "12", QStringLiteral("Ponto de Embarque:"), 364, 228, 268);
    campo(Label13, Edit13, "13", QStringLiteral("Remetente:"), 8, 272, 308);
    campo(Label2, Edit2, "2", QStringLiteral("Consignatário:"), 324, 272, 276);
    B_Consignatario = new ui::Button(this, QStringLiteral("B_Consignatario"), this);
    B_Consignatario->SetCaption(QStringLiteral("..."));
    B_Consignatario->SetBounds(604, 288, 28, 21);
    campo(Label14, Edit14, "14", QStringLiteral("Estabelecimento de Origem:"), 8, 316, 308);
    campo(Label15, Edit15, "15", QStringLiteral("Embarcador:"), 324, 316, 308);
    campo(Label3, Edit3, "3", QStringLiteral("Meio de Transporte:"), 8, 360, 308);
    campo(Label4, Edit4, "4", QStringLiteral("Destino:"), 324, 360, 308);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Observação"));
    Label1->SetBounds(8, 404, 480, 15);
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), this);
    Memo1->SetBounds(8, 420, 480, 72);
    B_Imprime = new ui::Button(this, QStringLiteral("B_Imprime"), this);
    B_Imprime->SetCaption(QStringLiteral("Imprimir"));
    B_Imprime->SetBounds(500, 467, 132, 25);
    B_Imprime->OnClick = [this](ui::Component&) { Imprime(); };

    RDprint1 = new textprint::TRDprint(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));
    RDprint1->Titulo = QStringLiteral("Certificado Avulso");

    Q_Empresa->Open();
    AtualizaProdutos();
    DBGrid1->SetDataSource(DS_Certificado_Avulsa.get());
    Create();
}

// The data source member is destroyed before the ui::Form base, so the grid is detached first and
// never points at a freed source.
TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() { DBGrid1->SetDataSource(nullptr); }

void TF_CertificadoInspecaoAvulsa::AtualizaProdutos() {
    // Closing first makes Open run the select again, picking up rows changed since the last read.
    Q_Certificado_Avulsa->Close();
    Q_Certificado_Avulsa->Open();
}

void TF_CertificadoInspecaoAvulsa::Imprime() {
    AtualizaProdutos();
    data::Query config(db_, QStringLiteral("Q_Config"));
    // Both selects alias their column to NOME, so one read below serves either document.
    config.SQL().SetText(rgTipoDocumento->ItemIndex() == 0
                             ? QStringLiteral("SELECT IMPRIME_GUIA_TRANSITO NOME FROM VELDA.CONFIG_VELDA")
                             : QStringLiteral("SELECT IMPRIME_CERTIFICADO_INSPECAO NOME FROM VELDA.CONFIG_VELDA"));
    config.Open();
    const QString nome = config.IsEmpty() ? QString() : config.FieldByName(QStringLiteral("NOME"))->AsString().trimmed();
    // Both checks come before Abrir, so a refusal leaves no job open. The name comes from the
    // database and is run only if it is in the list.
    if (!TF_CertificadoInspecao::ExportacoesCertificado().contains(nome) || !ExecutaExportacao) {
        ui::MessageDlg(TF_CertificadoInspecao::MensagemSemLayout(), ui::mtWarning, {ui::mbOK});
        return;
    }
    RDprint1->TamanhoQteLinhas = 44;
    RDprint1->TamanhoQteColunas = 136;
    RDprint1->TamanhoQteLPP = textprint::Seis;
    RDprint1->FonteTamanhoPadrao = textprint::S17cpp;
    RDprint1->Abrir();
    // A failed export, a silent abort included, cancels the open job and is rethrown for the
    // caller to report; Fechar is reached only on success.
    try {
        ExecutaExportacao(nome);
    } catch (...) {
        RDprint1->Cancela();
        throw;
    }
    RDprint1->Fechar();
}
