#include "logistics/freight/U_ManifestoCarga.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_ManifestoCargaDetalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Numbering.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

TF_ManifestoCarga* F_ManifestoCarga = nullptr;

TF_ManifestoCarga::TF_ManifestoCarga(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_ManifestoCarga")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_ManifestoCarga(&Data_Base(), "Q_ManifestoCarga"),
      upd_ManifestoCarga("upd_ManifestoCarga"),
      DS_ManifestoCarga(&Q_ManifestoCarga) {
    SetCaption(QStringLiteral("Emissão de Manifesto Carga "));
    F_ManifestoCarga = this;
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA\n"
        " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2"));
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), this);
    DBLookupComboBox1->SetListSource(&DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));

    Q_ManifestoCarga.SQL().SetText(QStringLiteral(
        "SELECT M.ID_MANIFESTO_CARGA, M.NUMERO_MANIFESTO, M.DATA_EMISSAO, M.SITUACAO, M.USUARIO_EMISSAO,\n"
        "       M.ID_FRETE_CTRC, M.CODIGO_EMPRESA, M.OBSERVACAO, M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO,\n"
        "       M.MOTIVO_CANCELAMENTO, M.USUARIO_REEMISSAO, F.NUMERO_CTRC, F.VALOR_TOTAL,\n"
        "       R.RAZAO_SOCIAL REMETENTE, D.RAZAO_SOCIAL DESTINATARIO\n"
        "  FROM VELDA_PEC.MANIFESTO_CARGA M\n"
        "  LEFT JOIN VELDA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
        " WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND M.SITUACAO IN (:Geradas, :Impressos, :Cancelados)\n"
        " ORDER BY M.NUMERO_MANIFESTO"));
    Q_ManifestoCarga.SetCachedUpdates(true);
    upd_ManifestoCarga.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, DATA_EMISSAO, SITUACAO,\n"
        "  USUARIO_EMISSAO, ID_FRETE_CTRC, CODIGO_EMPRESA, OBSERVACAO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO,\n"
        "  MOTIVO_CANCELAMENTO, USUARIO_REEMISSAO)\n"
        "VALUES (:ID_MANIFESTO_CARGA, :NUMERO_MANIFESTO, :DATA_EMISSAO, :SITUACAO, :USUARIO_EMISSAO,\n"
        "  :ID_FRETE_CTRC, :CODIGO_EMPRESA, UPPER(:OBSERVACAO), :USUARIO_CANCELAMENTO, :DATA_CANCELAMENTO,\n"
        "  :MOTIVO_CANCELAMENTO, :USUARIO_REEMISSAO)"));
    upd_ManifestoCarga.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_PEC.MANIFESTO_CARGA SET ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA,\n"
        "  NUMERO_MANIFESTO = :NUMERO_MANIFESTO, DATA_EMISSAO = :DATA_EMISSAO, SITUACAO = :SITUACAO,\n"
        "  USUARIO_EMISSAO = :USUARIO_EMISSAO, ID_FRETE_CTRC = :ID_FRETE_CTRC, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
        "  OBSERVACAO = UPPER(:OBSERVACAO), USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO,\n"
        "  DATA_CANCELAMENTO = :DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO,\n"
        "  USUARIO_REEMISSAO = :USUARIO_REEMISSAO\n"
        " WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA"));
    upd_ManifestoCarga.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA"));
    Q_ManifestoCarga.SetUpdateObject(&upd_ManifestoCarga);
    Q_ManifestoCarga.AfterInsert = [this](data::Dataset& d) { Q_ManifestoCargaAfterInsert(d); };
    Q_ManifestoCarga.BeforePost = [this](data::Dataset& d) { Q_ManifestoCargaBeforePost(d); };
    Q_ManifestoCarga.AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR_TOTAL"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    MainTable = &Q_ManifestoCarga;
    B_Novo->OnClick = [this](ui::Component& s) { B_AlteraClick(s); };
    F_ManifestoCargaDetalhe = CriaForm<TF_ManifestoCargaDetalhe>(this);
}

TF_ManifestoCarga::~TF_ManifestoCarga() {
    Q_ManifestoCarga.AfterInsert = nullptr;
    Q_ManifestoCarga.BeforePost = nullptr;
    if (F_ManifestoCarga == this) F_ManifestoCarga = nullptr;
}

QVariant TF_ManifestoCarga::Empresa() const {
    return DBLookupComboBox1->KeyValue();
}

void TF_ManifestoCarga::B_AlteraClick(ui::Component&) {
    F_ManifestoCargaDetalhe->NovoRegistro(&Q_ManifestoCarga);
}

void TF_ManifestoCarga::Atualizar() {
    Q_ManifestoCarga.Close();
    Q_ManifestoCarga.ParamByName(QStringLiteral("Geradas"))->SetAsString(QStringLiteral("G"));
    Q_ManifestoCarga.ParamByName(QStringLiteral("Impressos"))->SetAsString(QString());
    Q_ManifestoCarga.ParamByName(QStringLiteral("Cancelados"))->SetAsString(QString());
    Q_ManifestoCarga.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Empresa());
    Q_ManifestoCarga.Open();
}

void TF_ManifestoCarga::Q_ManifestoCargaAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_PEC.SQ_MANIFESTO_CARGA")));
    if (frete && F_Fretes_CTRC)
        d.FieldByName(QStringLiteral("NUMERO_CTRC"))
            ->SetValue(F_Fretes_CTRC->Q_Fretes.FieldByName(QStringLiteral("NUMERO_CTRC"))->Value());
}

void TF_ManifestoCarga::Q_ManifestoCargaBeforePost(data::Dataset& d) {
    if (d.State() != data::dsInsert || d.FieldByName(QStringLiteral("ID_MANIFESTO_CARGA"))->IsNull()) return;
    d.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("G"));
    d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Empresa());
    d.FieldByName(QStringLiteral("USUARIO_EMISSAO"))->SetAsString(UsuarioAtual());
    // A number still the one proposed when the screen opened takes the number current now, read under
    // the write lock the save's transaction holds until the manifest's row is committed.
    if (F_ManifestoCargaDetalhe && !F_ManifestoCargaDetalhe->numero_proposto.isNull() &&
        d.FieldByName(QStringLiteral("NUMERO_MANIFESTO"))->AsFloat() == F_ManifestoCargaDetalhe->numero_proposto.toDouble()) {
        if (Data_Base().InTransaction()) hostdb::takeWriteLock(Data_Base().Connection());
        d.FieldByName(QStringLiteral("NUMERO_MANIFESTO"))->SetValue(F_ManifestoCargaDetalhe->ProximoNumero());
    }
}
