#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos ("Título Pagar Detalhe Anexos"): one file attached to the payable title
// open in the editor. Its MainTable is the editor's Q_TituloPagarAnexos; the bytes of a file chosen in
// this visit are stored when the row is saved.

#include <QByteArray>
#include <QVariant>

#include "core/C_DetailGrid5.h"

namespace data {
class DataSource;
}
namespace ui {
class DBEdit;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe_Anexos(ui::Component* owner, data::DataSource* anexos);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos"); }

    // The full path of the file chosen in this visit; empty otherwise.
    QString arquivoAnexado;

    ui::DBEdit* edtArquivo;  // NOME_ARQUIVO
    ui::SpeedButton* B_Anexo;
    ui::DBEdit* edtDescricao;  // DESCRICAO

    void FormShow(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void B_AnexoClick();
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;

// Writes a stored attachment into this run's private folder under the last part of its stored name and
// hands it to the desktop; a program or script is refused with a warning instead.
void AbreArquivoAnexo(const QString& nomeGuardado, const QByteArray& conteudo, const QVariant& id);
