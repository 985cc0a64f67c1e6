<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Velmorant</name>
    <message>
        <source>:allocate_now:</source>
        <translation>Reserve space now</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Up one level</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Simple encryption</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>A Velmorant product</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Send messages with Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Sign off</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creating unique file</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Creating virtual unit</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Decompressing</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Decipher</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Deciphering</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Double encryption</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Dynamic storage (Recommended)</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Encrypting</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>The virtual unit could not be created. Check the location and the free space.</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Select a smaller size</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>The size of the unit would exceed the free disk space.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extract</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extracting</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Frequently Asked Questions</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Error reading file. Invalid or damaged file.</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Finalize</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generating directory tree</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>About Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Decrypt files</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>The size of the unit is variable and space is not reserved for the files</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Encrypt files and folders</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adding files to the virtual drive ...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>The size of the unit is fixed and can be reserved in its creation</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Import existing unit</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Password strength: Good</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Password strength: Unacceptable</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Password strength: Low</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Password Strength: Average</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Password strength: High</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Password strength: Very low:</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Virtual Unit of Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Change of language</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Language selection</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>I</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>This is the assistant for the creation of a new virtual unit. This will guide you through the entire process. A virtual drive is an encrypted physical file, which can function as a container for files and folders.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Create new virtual unit</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Following</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Unencrypted (not recommended)</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>No virtual units open</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>To accept</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Open files</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Open folders</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Selected partition</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Partition size</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Remaining space</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Repeat password</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Save new virtual drive as ...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Browse by folders</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Fixed capacity</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extract from a picture</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Hide in a picture</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Steganography</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Stopping the operation ...</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Unit name</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>File not selected</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Your virtual drive has been temporarily blocked. Remaining minutes:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>The selected unit does not belong to this user.</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verify your connection to perform this operation.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Name and unit size</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Virtual unit created successfully</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Virtual unit list</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Virtual unit security</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>How do you want to encrypt this unit?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Virtual drive storage</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Virtual units</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>wants to be your friend.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant will try to run. But for the best results, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>you need a resolution of at least 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Your screen resolution is too small for Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>No file selected</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Writing ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Incorrect password</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Yes</translation>
    </message>
</context>
</TS>
