<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Velmorant</name>
    <message>
        <source>:brelk_product:</source>
        <translation>Un produit Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Envoyer les messages avec Entrée</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Connexion refusée ou délai d'attente dépassé. Vérifiez votre connexion Internet et réessayez</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Création du fichier unique</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Décompression</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>Le fichier ne peut pas être déchiffré. Contenu illisible ou ADN incorrect</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Déchiffrement</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Chiffrer</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Questions fréquentes</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Création de l'arborescence</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>À propos de Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Déchiffrer des fichiers</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Chiffrer des fichiers et des dossiers</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Ajout de fichiers à l'unité virtuelle ...</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>Le nom du fichier n'est pas valide.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Changement de langue</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Choix de la langue</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Moi</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Le fichier n'a pas pu être enregistré dans ce dossier.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>Le fichier n'a pas pu être envoyé.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraire d'une image</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Cacher dans une image</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Stéganographie</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Vérifiez votre connexion pour effectuer cette opération.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unités virtuelles</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>veut être votre ami.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant va essayer de démarrer. Mais pour de meilleurs résultats, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>il vous faut une résolution d'au moins 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La résolution de votre écran est trop petite pour Velmorant.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>En train d'écrire ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Oui</translation>
    </message>
</context>
</TS>
