#pragma once
// "Observações": the free observation text of the documents selected on an electronic-document screen,
// written the same to every selected document (additional observations of incoming notes, body
// observations of outgoing notes, general observations of CT-e). The opener sets it up through the
// prc_set_ setters, shows it modally and frees it.

#include "core/C_DetailGrid5.h"

namespace data {
class Database;
class DataSource;
class Query;
}  // namespace data
namespace ui {
class DBMemo;
class Label;
}  // namespace ui
class IImplementsEdoc;

class TF_eDocObservacao : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_eDocObservacao(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_eDocObservacao"); }

    void prc_set_situacaoDocumento(const QString& p_situacao) { _situacao = p_situacao; }
    void prc_set_tipoObservacao(const QString& p_tipoObservacao) { _tipoObservacao = p_tipoObservacao; }
    void prc_set_database(data::Database* p_database) { _database = p_database; }
    void prc_set_dsObservacoes(data::DataSource* p_dataSource);
    void prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc) { _telaEdoc = p_telaEdoc; }

    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    virtual void gravaObservacoes();
    virtual void gravarObservacaoSaida(data::Query& Q_Notas);
    virtual void gravarObservacaoEntrada(data::Query& Q_Notas);
    virtual void gravarObservacaoCTe(data::Query& Q_Notas);
    virtual void gravarObservacaoMDFe(data::Query& Q_Manifestos);

    ui::Label* Label1;
    ui::DBMemo* DBMemo1;

  private:
    // The same text to every row of the selection, in one transaction.
    // The text on every row of the selection, asking first when the selection holds several documents.
    void grava(data::Query& Q_Notas, const QString& documento, const QString& sql, const QString& parametro,
               const QString& campoId);

    QString _situacao;
    QString _tipoObservacao;
    data::Database* _database = nullptr;
    IImplementsEdoc* _telaEdoc = nullptr;
    data::DataSource* _dataSource = nullptr;
};
