#include "logistics/freight/U_ManifestoCargaDetalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_ManifestoCarga.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe = nullptr;

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(TF_ManifestoCarga* holder)
    : TF_DetailGrid2(holder, QStringLiteral("F_ManifestoCargaDetalhe")),
      Q_ManifestoCargaItem(&Data_Base(), "Q_ManifestoCargaItem"),
      upd_ManifestoCargaItem("upd_ManifestoCargaItem"),
      DS_ManifestoCargaItem(&Q_ManifestoCargaItem),
      holder_(holder) {
    F_ManifestoCargaDetalhe = this;
    SetCaption(QStringLiteral("Manifesto Carga Detalhe"));
    SetClientWidth(560);
    SetClientHeight(420);
    data::DataSource* ds = &holder->DS_ManifestoCarga;
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Número Manifesto"), 12, 48);
    DBEdit_Numero = new ui::DBEdit(this, QStringLiteral("DBEdit_Numero"), this);
    DBEdit_Numero->SetBounds(12, 64, 110, 21);
    DBEdit_Numero->Bind(ds, QStringLiteral("NUMERO_MANIFESTO"));
    rotulo(QStringLiteral("Label2"), QStringLiteral("Data Emissão"), 132, 48);
    DBEdit_Data = new ui::DBDateEdit(this, QStringLiteral("DBEdit_Data"), this);
    DBEdit_Data->SetBounds(132, 64, 100, 21);
    DBEdit_Data->Bind(ds, QStringLiteral("DATA_EMISSAO"));
    rotulo(QStringLiteral("Label3"), QStringLiteral("Frete CTRC"), 242, 48);
    DBEdit_Frete = new ui::DBEdit(this, QStringLiteral("DBEdit_Frete"), this);
    DBEdit_Frete->SetBounds(242, 64, 90, 21);
    DBEdit_Frete->Bind(ds, QStringLiteral("NUMERO_CTRC"));
    SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"), this);
    SpeedButton1->SetCaption(QStringLiteral("..."));
    SpeedButton1->SetBounds(334, 64, 22, 21);
    SpeedButton2 = new ui::SpeedButton(this, QStringLiteral("SpeedButton2"), this);
    SpeedButton2->SetCaption(QStringLiteral("+"));
    SpeedButton2->SetHint(QStringLiteral("Adicionar as notas do frete (F8)"));
    SpeedButton2->SetBounds(358, 64, 22, 21);
    rotulo(QStringLiteral("Label4"), QStringLiteral("Observação"), 12, 92);
    DBMemo_Observacao = new ui::DBMemo(this, QStringLiteral("DBMemo_Observacao"), this);
    DBMemo_Observacao->SetBounds(12, 108, 536, 60);
    DBMemo_Observacao->Bind(ds, QStringLiteral("OBSERVACAO"));
    B_Exclui = new ui::SpeedButton(this, QStringLiteral("B_Exclui"), this);
    B_Exclui->SetCaption(QStringLiteral("&Exclui"));
    B_Exclui->SetHint(QStringLiteral("Exclui Registro"));
    B_Exclui->SetBounds(12, 176, 70, 24);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(12, 204, 536, 206);
    DBGrid1->SetDataSource(&DS_ManifestoCargaItem);
    DBGrid1->SetReadOnly(true);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"NOTA_SAIDA", "Nota Fiscal", 90}, {"VALOR_NOTA", "Valor Total", 100}, {"RAZAO_SOCIAL", "Cliente", 300}};
    for (const auto& c : colunas) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }

    Q_ManifestoCargaItem.SQL().SetText(QStringLiteral(
        "SELECT I.ID_ITEM_MANIFESTO_CARGA, I.SEQUENCIAL_NOTA_SAIDA, I.VALOR_NOTA, I.ID_MANIFESTO_CARGA,\n"
        "       N.NOTA_SAIDA, C.RAZAO_SOCIAL\n"
        "  FROM VELDA_PEC.ITEM_MANIFESTO_CARGA I\n"
        "  LEFT JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA\n"
        " ORDER BY N.NOTA_SAIDA"));
    Q_ManifestoCargaItem.SetCachedUpdates(true);
    upd_ManifestoCargaItem.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA,\n"
        "  ID_MANIFESTO_CARGA) VALUES (:ID_ITEM_MANIFESTO_CARGA, :SEQUENCIAL_NOTA_SAIDA, :VALOR_NOTA,\n"
        "  :ID_MANIFESTO_CARGA)"));
    upd_ManifestoCargaItem.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_PEC.ITEM_MANIFESTO_CARGA SET SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA,\n"
        "  VALOR_NOTA = :VALOR_NOTA, ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA\n"
        " WHERE ID_ITEM_MANIFESTO_CARGA = :OLD_ID_ITEM_MANIFESTO_CARGA"));
    upd_ManifestoCargaItem.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :OLD_ID_ITEM_MANIFESTO_CARGA"));
    Q_ManifestoCargaItem.SetUpdateObject(&upd_ManifestoCargaItem);

    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };
    DBEdit_Frete->OnExit = [this](ui::Component& s) { DBEdit_FreteExit(s); };
    DBEdit_Frete->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == 114) SpeedButton1->Click();
    };
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == 119) SpeedButton2->Click();
    };
    // A typed lower-case letter becomes upper case.
    DBMemo_Observacao->OnKeyPress = [](ui::Control&, QChar& key) {
        if (key >= u'a' && key <= u'z') key = key.toUpper();
    };
    FirstTabField = DBEdit_Numero;
}

TF_ManifestoCargaDetalhe::~TF_ManifestoCargaDetalhe() {
    if (F_ManifestoCargaDetalhe == this) F_ManifestoCargaDetalhe = nullptr;
}

QVariant TF_ManifestoCargaDetalhe::ProximoNumero() {
    data::Query q(&Data_Base(), "Q_Numero");
    q.SQL().SetText(
        QStringLiteral("SELECT NVL(MAX(NUMERO_MANIFESTO), 0) + 1 NUMERO FROM VELDA_PEC.MANIFESTO_CARGA"));
    q.Open();
    return q.IsEmpty() ? QVariant(1) : q.Fields(0)->Value();
}

void TF_ManifestoCargaDetalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    data::Query& m = holder_->Q_ManifestoCarga;
    numero_proposto = QVariant();
    if (m.State() == data::dsInsert) {
        data::Field* numero = m.FieldByName(QStringLiteral("NUMERO_MANIFESTO"));
        const QVariant proximo = ProximoNumero();
        numero->SetValue(numero->IsNull() || numero->AsFloat() != 0 ? proximo : QVariant(1));
        numero_proposto = numero->Value();
    }
    AbreItens();
    if (m.FieldByName(QStringLiteral("DATA_EMISSAO"))->IsNull())
        m.FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(DataHoraServidor().date());
}

void TF_ManifestoCargaDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    if (action == ui::caNone) return;
    detalhe::CancelaEdicao(&holder_->Q_ManifestoCarga);
    holder_->Atualizar();
}

void TF_ManifestoCargaDetalhe::AbreItens() {
    Q_ManifestoCargaItem.Close();
    Q_ManifestoCargaItem.ParamByName(QStringLiteral("ID_MANIFESTO_CARGA"))
        ->SetValue(holder_->Q_ManifestoCarga.FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))->Value());
    Q_ManifestoCargaItem.Open();
}

void TF_ManifestoCargaDetalhe::SpeedButton1Click(ui::Component&) {
    QVariant r;
    F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT F.ID_FRETE_CTRC \"Chave\", F.NUMERO_CTRC \"Número\", F.DATA_EMISSAO \"Data Emissão\",\n"
            "       R.RAZAO_SOCIAL \"Remetente\", D.RAZAO_SOCIAL \"Destinatário\", F.PESO_FRETE \"Peso Frete\",\n"
            "       F.VALOR_TOTAL \"Valor Total\", DECODE(F.QUEMPAGA, 0, 'Pago', 'A Pagar') \"Situção\"\n"
            "  FROM VELDA_PEC.FRETE_CTRC F\n"
            "  LEFT JOIN VELDA_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
            "  LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
            " WHERE F.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            " ORDER BY F.DATA_EMISSAO DESC, F.NUMERO_CTRC DESC"),
        ValoresPesquisa{{QStringLiteral("CODIGO_EMPRESA"), holder_->Empresa()}}, 2, r, pgWordSearch, 7, 2);
    if (!r.isNull()) DBEdit_Frete->SetText(r.toString());
}

void TF_ManifestoCargaDetalhe::LeFrete(const QString& numero) {
    data::Query q(&Data_Base(), "Q_PesquisaNotas");
    q.SQL().SetText(QStringLiteral(
        "SELECT NOTAS_MANIFESTO, ID_FRETE_CTRC FROM VELDA_PEC.FRETE_CTRC\n"
        " WHERE NUMERO_CTRC = :NUMERO_CTRC AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("NUMERO_CTRC"))->SetAsString(numero.trimmed());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(holder_->Empresa());
    q.Open();
    notas = q.IsEmpty() ? QString() : q.Fields(0)->AsString();
    data::Query& m = holder_->Q_ManifestoCarga;
    if (m.State() == data::dsBrowse) m.Edit();
    m.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(q.IsEmpty() ? QVariant(0) : q.Fields(1)->Value());
}

void TF_ManifestoCargaDetalhe::DBEdit_FreteExit(ui::Component&) {
    LeFrete(DBEdit_Frete->Text());
}

void TF_ManifestoCargaDetalhe::SpeedButton2Click(ui::Component&) {
    Grava();
    LeFrete(DBEdit_Frete->Text());
    if (notas.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhuma Nota Fiscal Encontrada para o Frete Informado!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    data::Query& m = holder_->Q_ManifestoCarga;
    if (m.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("G")) {
        // Each number is bound on its own.
        QStringList numeros;
        for (const QString& n : notas.split(u',')) {
            const QString t = n.trimmed();
            if (!t.isEmpty()) numeros << t;
        }
        QStringList marcas;
        data::Query pesquisa(&Data_Base(), "Q_Pesquisa");
        for (int i = 0; i < numeros.size(); ++i) marcas << QStringLiteral(":N%1").arg(i);
        // Notes already on the manifest are not added again.
        pesquisa.SQL().SetText(
            QStringLiteral("SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL, C.RAZAO_SOCIAL\n"
                           "  FROM VELDA_MAT.NOTA_SAIDA N\n"
                           "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                           " WHERE N.NOTA_SAIDA IN (") +
            marcas.join(QStringLiteral(", ")) +
            QStringLiteral(")\n"
                           "   AND NOT EXISTS (SELECT 1 FROM VELDA_PEC.ITEM_MANIFESTO_CARGA I\n"
                           "                    WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA\n"
                           "                      AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"));
        for (int i = 0; i < numeros.size(); ++i)
            pesquisa.ParamByName(QStringLiteral("N%1").arg(i))->SetAsString(numeros[i]);
        const QVariant manifesto = m.FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))->Value();
        pesquisa.ParamByName(QStringLiteral("ID_MANIFESTO_CARGA"))->SetValue(manifesto);
        pesquisa.Open();
        data::Query insere(&Data_Base());
        insere.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA,\n"
            "  ID_MANIFESTO_CARGA) VALUES (VELDA_PEC.SQ_ITEM_MANIFESTO_CARGA.NEXTVAL, :SEQUENCIAL_NOTA_SAIDA,\n"
            "  :VALOR_NOTA, :ID_MANIFESTO_CARGA)"));
        for (pesquisa.First(); !pesquisa.Eof(); pesquisa.Next()) {
            insere.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(pesquisa.Fields(0)->Value());
            insere.ParamByName(QStringLiteral("VALOR_NOTA"))->SetValue(pesquisa.Fields(2)->Value());
            insere.ParamByName(QStringLiteral("ID_MANIFESTO_CARGA"))->SetValue(manifesto);
            insere.ExecSQL();
            Data_Base().CommitAtOnce();
        }
    }
    AbreItens();
}

void TF_ManifestoCargaDetalhe::B_ExcluiClick(ui::Component&) {
    if (Q_ManifestoCargaItem.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    try {
        if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
        Q_ManifestoCargaItem.Delete();
        Q_ManifestoCargaItem.ApplyUpdates();
        Data_Base().Commit();
        Q_ManifestoCargaItem.CommitUpdates();
    } catch (...) {
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        Q_ManifestoCargaItem.CancelUpdates();
        throw;
    }
}
